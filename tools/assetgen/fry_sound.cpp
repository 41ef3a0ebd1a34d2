// The frying sound: a sizzle that the game plays looping for as long as food is in the pan.
// A loop of hiss cannot start and end in silence (the sizzle would pulse), so its end runs on
// into its start instead: the clip is synthesised a little longer than the loop and the extra
// tail is cross-faded into the head, so the last sample leads into the first like any other.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/burgerscene3_art.h"
#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

constexpr double kLoop = 2.0;        // seconds
constexpr double kCrossFade = 0.25;  // seconds of tail folded into the head
// The synthesiser fades every sound in from zero; the loop starts well after that.
constexpr double kMargin = 0.05;
constexpr double kPeak = 0.70;  // about -3 dBFS

Samples rawSizzle() {
  const double needed = kMargin + kLoop + kCrossFade;
  // A sound that fills its buffer fades out over the buffer's last stretch; the loop is cut
  // from well before that.
  Samples raw = silence(2 * needed);
  addNoise(raw, 0, 2 * needed, 0.55, 1e9, 2800, 9500, 41);  // the hiss of hot oil
  addNoise(raw, 0, 2 * needed, 0.35, 1e9, 700, 2400, 43);   // its lower fizz
  stove::Scatter scatter(47);
  // Crackles: many tiny bursts of oil, a few louder pops among them.
  for (double t = kMargin; t < needed; t += scatter.between(0.004, 0.03)) {
    bool pop = scatter.between(0, 1) < 0.06;
    double gain = pop ? scatter.between(1.6, 2.4) : scatter.between(0.3, 1.1);
    addNoise(raw, t, scatter.between(0.003, pop ? 0.02 : 0.008), gain,
             scatter.between(0.0008, pop ? 0.004 : 0.002), pop ? 900 : 1800, 12000,
             static_cast<unsigned>(t * 100000));
  }
  auto from = raw.begin() + std::lround(kMargin * kSampleRate);
  return Samples(from, from + std::lround((kLoop + kCrossFade) * kSampleRate));
}

Samples fryingSizzle() {
  Samples raw = rawSizzle();
  const auto loop = static_cast<size_t>(std::lround(kLoop * kSampleRate));
  const auto fade = static_cast<size_t>(std::lround(kCrossFade * kSampleRate));
  Samples out(raw.begin(), raw.begin() + long(loop));
  // Equal-power fade (the two stretches of noise are unrelated): the head starts as the
  // sound that follows the loop's last sample and turns into its own.
  for (size_t i = 0; i < fade; ++i) {
    double a = M_PI / 2 * double(i) / double(fade);
    out[i] = static_cast<float>(raw[i] * std::sin(a) + raw[loop + i] * std::cos(a));
  }
  // A slow swell, a whole number of times per loop, so that the hiss breathes a little.
  for (size_t i = 0; i < loop; ++i) {
    out[i] *= static_cast<float>(1 + 0.15 * std::sin(2 * M_PI * 3 * double(i) / double(loop)));
  }
  normalise(out, kPeak);
  return out;
}

}  // namespace

void writeFrySound(Output& out) { out.record(writeMp3(out.path("fry.mp3"), fryingSizzle())); }

}  // namespace assetgen
