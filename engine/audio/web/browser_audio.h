#pragma once

#include <memory>

#include "engine/audio/web/sound_graph.h"

namespace engine {

// The page's Web Audio graph (library_web_audio.js), for WebAudio; null when the browser has
// no Web Audio, after one log line.
std::unique_ptr<SoundGraph> makeBrowserSoundGraph();

}  // namespace engine
