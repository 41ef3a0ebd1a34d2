#pragma once

#include <string>

#include "tools/assetgen/synth.h"

namespace assetgen {

// Encodes mono samples as a 44.1 kHz MP3 with LAME. The file starts with a LAME info frame
// that tells decoders the encoder delay and padding, so they return exactly these samples
// (a loop then joins without the encoder's extra silence). Samples of another `rate` (a
// speech synthesiser's) are resampled by LAME. False after one line on stderr.
bool writeMp3(const std::string& path, const Samples& samples, int rate = kSampleRate);

}  // namespace assetgen
