#pragma once

#include "tools/assetgen/synth.h"

// Steady sounds that the game plays looping, made so that their end runs on into their start:
// a loop point in the middle of a hum or a hiss clicks unless both sides match.
namespace assetgen {

// Makes a loop of a sound rendered `overlap` seconds longer than the loop: the extra tail is
// faded into the start (keeping the loudness of a noise-like sound), so the loop's last sample
// leads straight into its first.
Samples seamlessLoop(const Samples& rendered, double overlap);
// A steady band of noise `seconds` long, between lowCut and highCut Hz, at about `gain`.
Samples steadyNoise(double seconds, double gain, double lowCut, double highCut, unsigned seed);

}  // namespace assetgen
