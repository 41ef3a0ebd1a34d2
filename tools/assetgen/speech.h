#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/assetgen/synth.h"

namespace assetgen {

// Speech as Festival's text2wave makes it with the HTS voice of an American English woman
// (festvox-us-slt-hts): of the synthesisers Debian packages, the one whose lines the
// recogniser understood best (scripts/voice-candidates measures them).
struct Speech {
  Samples samples;  // mono, -1..1
  int rate = 0;     // samples per second, the voice's own
};

// Says `words` at `pace` times the voice's own speed (below 1 is slower). The words reach the
// program on its standard input, never through a shell or its command language; its argument
// vector is fixed. The program writes `wavFile`, which is gone again on return. Empty, after
// one line on stderr (with the program's own), when the program cannot be run, fails or gives
// no sound.
std::optional<Speech> speak(const std::string& text2wave, std::string_view words, double pace,
                            const std::string& wavFile);

}  // namespace assetgen
