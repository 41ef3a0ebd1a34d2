/*
 * Mixes sounds into a buffer by adding, so sounds that overlap in time sum. The tone, sweep and
 * noise generators each hand a per-sample function to one shared routine, which clips it to the
 * buffer and applies the envelope. The buffer needs its full length first, since no generator
 * grows it, and scaling to a peak belongs after the last sound.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kEdgeFade = 0.004;  // every sound rises from and falls to zero over this

// Adds `length` seconds from `start`, sample by sample: value(t) with t from the start,
// shaped by an attack from zero and a raised-cosine fade to zero at the (clipped) end.
template <typename Value>
void addShaped(Samples& out, double start, double length, double attack, double release,
               Value value) {
  auto first = static_cast<long>(std::lround(start * kSampleRate));
  long last = std::min<long>(static_cast<long>(out.size()),
                             first + static_cast<long>(std::lround(length * kSampleRate)));
  if (first < 0 || first >= last) return;
  // Measured after clipping, so the fade still finishes at the buffer's end: a one-second sound
  // started 0.4 s before it fades out within those 0.4 s.
  double duration = double(last - first) / kSampleRate;
  release = std::clamp(release, kEdgeFade, duration / 2);
  attack = std::clamp(attack, kEdgeFade, duration / 2);
  for (long i = first; i < last; ++i) {
    double t = double(i - first) / kSampleRate;
    double env = std::min(1.0, t / attack);
    double left = duration - t;
    if (left < release) env *= 0.5 - 0.5 * std::cos(M_PI * left / release);
    out[i] += static_cast<float>(env * value(t));
  }
}

}  // namespace

Samples silence(double seconds) {
  return Samples(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f);
}

void addTone(Samples& out, double start, double length, double freq, double gain,
             const Voice& voice) {
  addShaped(out, start, length, voice.attack, voice.release, [&](double t) {
    double sum = 0;
    for (size_t h = 0; h < voice.harmonics.size(); ++h) {
      sum += voice.harmonics[h] * std::sin(2 * M_PI * freq * double(h + 1) * t);
    }
    return gain * sum * std::exp(-t / voice.decay);
  });
}

void addSweep(Samples& out, double start, double length, double f0, double f1, double gain,
              double decay) {
  // Summing the phase relies on addShaped calling the function once per sample, in order. The
  // pitch changes by equal ratios: from 200 to 50 Hz it passes 100 Hz halfway.
  double phase = 0;
  double ratio = std::log(f1 / f0) / length;
  addShaped(out, start, length, 0.001, length * 0.3, [&](double t) {
    phase += 2 * M_PI * f0 * std::exp(ratio * t) / kSampleRate;
    return gain * std::sin(phase) * std::exp(-t / decay);
  });
}

void addNoise(Samples& out, double start, double length, double gain, double decay, double lowCut,
              double highCut, unsigned seed) {
  unsigned state = seed * 2654435761u + 1;
  double aHigh = 1 - std::exp(-2 * M_PI * highCut / kSampleRate);
  double aLow = 1 - std::exp(-2 * M_PI * lowCut / kSampleRate);
  // Two one-pole low-pass filters in series; subtracting the second from the first leaves the band
  // between the cuts.
  double belowHigh = 0, belowLow = 0;
  addShaped(out, start, length, 0.001, length * 0.3, [&](double t) {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in such a generator, and maps the rest to -1 up
    // to just below 1.
    double white = (state >> 8) / double(1u << 24) * 2 - 1;
    belowHigh += aHigh * (white - belowHigh);
    belowLow += aLow * (belowHigh - belowLow);
    return gain * (belowHigh - belowLow) * std::exp(-t / decay);
  });
}

void normalise(Samples& samples, double peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by, and would mean dividing by zero.
  if (loudest == 0) return;
  auto scale = static_cast<float>(peak / loudest);
  for (float& s : samples) s *= scale;
}

}  // namespace assetgen
