// The mixing bowl's three looping effects: syrup glugging out of its bottle, a shaker's rattle
// and the mixer's electric whirr. Each is short and joins its end to its start: the shaker is
// silent at both ends and keeps its beat across the join; the glugs sit on a hiss and the whirr
// on a hum that run on seamlessly through the loop point.
#include <cmath>
#include <vector>

#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/seamless_loop.h"

namespace assetgen {
namespace {

constexpr double kPeak = 0.7;  // about -3 dBFS

// A steady hum of `freq` Hz with its harmonics, swelling and fading `wobble` times a second.
// Over a loop of `seconds`, freq x seconds and wobble x seconds must be whole numbers, so the
// hum ends exactly where it began.
void addHum(Samples& out, double freq, const std::vector<double>& harmonics, double gain,
            double wobble, double depth) {
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    double sum = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) {
      sum += harmonics[h] * std::sin(2 * M_PI * freq * double(h + 1) * t);
    }
    double swell = 1 + depth * std::sin(2 * M_PI * wobble * t);
    out[i] += static_cast<float>(gain * swell * sum);
  }
}

// Thick syrup leaving the bottle in gulps: rising bubbly glugs over a soft pouring hiss.
Samples syrupGlugs() {
  const double loop = 2.0, overlap = 0.15;
  Samples out = seamlessLoop(steadyNoise(loop + overlap, 0.06, 200, 1200, 21), overlap);
  const double glugs[] = {0.05, 0.31, 0.52, 0.80, 1.07, 1.29, 1.55, 1.78};
  for (size_t i = 0; i < std::size(glugs); ++i) {
    double t = glugs[i], pitch = 1 + 0.08 * std::sin(i * 2.3);
    addSweep(out, t, 0.11, 170 * pitch, 430 * pitch, 0.9, 0.06);
    addTone(out, t + 0.05, 0.06, 820 * pitch, 0.18, Voice{{1.0, 0.3}, 0.002, 0.015, 0.01});
    addNoise(out, t, 0.05, 0.25, 0.015, 300, 2500, 40 + unsigned(i));
  }
  normalise(out, kPeak);
  return out;
}

// Grains rattling in a shaker, four shakes a second and a half: a strong forward stroke and a
// softer one back, each a burst of grains hitting the glass and a few single ticks.
Samples shakerRattle() {
  const double loop = 1.2, beat = 0.3;
  Samples out = silence(loop);
  for (int shake = 0; shake < 4; ++shake) {
    for (int stroke = 0; stroke < 2; ++stroke) {
      double t = 0.02 + shake * beat + stroke * beat / 2;
      double gain = stroke == 0 ? 1.0 : 0.6;
      unsigned seed = unsigned(shake * 2 + stroke);
      addNoise(out, t, 0.09, gain, 0.025, 3000, 12000, 60 + seed);
      addNoise(out, t, 0.06, gain * 0.4, 0.02, 900, 3000, 80 + seed);
      for (int tick = 0; tick < 5; ++tick) {
        double at = t + 0.01 + 0.014 * tick + 0.004 * std::sin(seed * 3.1 + tick);
        addNoise(out, at, 0.006, gain * 0.5, 0.002, 5000, 15000, 100 + seed * 8 + unsigned(tick));
      }
    }
  }
  normalise(out, kPeak);
  return out;
}

// An electric motor: a buzzing 100 Hz hum with a high whine, swelling five times a second as
// the whisk turns, and the hiss of its brushes.
Samples mixerWhirr() {
  const double loop = 2.0, overlap = 0.15;
  Samples out = seamlessLoop(steadyNoise(loop + overlap, 0.08, 1500, 5000, 33), overlap);
  addHum(out, 100, {1.0, 0.6, 0.45, 0.3, 0.25, 0.18, 0.12, 0.1}, 0.25, 5, 0.2);
  addHum(out, 1250, {1.0, 0.3}, 0.05, 10, 0.4);
  addHum(out, 50, {1.0}, 0.12, 5, 0.1);
  normalise(out, kPeak);
  return out;
}

}  // namespace

void writeMixingSounds(Output& out) {
  out.record(writeMp3(out.path("syrup_sound.mp3"), syrupGlugs()));
  out.record(writeMp3(out.path("salt shaker_sound.mp3"), shakerRattle()));
  out.record(writeMp3(out.path("mixer-sound.mp3"), mixerWhirr()));
}

}  // namespace assetgen
