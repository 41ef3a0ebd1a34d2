#pragma once

#include <vector>

// A tiny additive synthesiser for the game's sounds: mono float samples in -1..1.
namespace assetgen {

using Samples = std::vector<float>;
inline constexpr int kSampleRate = 44100;

Samples silence(double seconds);

// How a tone sounds: harmonic amplitudes (the first is the fundamental), a rise from zero,
// the time constant of its exponential decay and the fade that brings it to zero at its end.
struct Voice {
  std::vector<double> harmonics;
  double attack;
  double decay;
  double release;
};

// Adds a tone of `freq` Hz from `start` for `length` seconds. Every sound added here starts
// and ends at exactly zero and is cut short at the end of the buffer (fading out, not
// clipping), so a buffer of such sounds never clicks at its ends.
void addTone(Samples& out, double start, double length, double freq, double gain,
             const Voice& voice);
// A sine whose pitch glides exponentially from f0 to f1: drum bodies and thunks.
void addSweep(Samples& out, double start, double length, double f0, double f1, double gain,
              double decay);
// Band-limited noise (between lowCut and highCut Hz), decaying with the time constant
// `decay`: hats, clicks, the scrape of a blade. The seed makes it repeatable.
void addNoise(Samples& out, double start, double length, double gain, double decay, double lowCut,
              double highCut, unsigned seed);

// Scales the samples so that the loudest one has magnitude `peak`.
void normalise(Samples& samples, double peak);

}  // namespace assetgen
