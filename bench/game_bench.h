#pragma once

#include "engine/platform/harness/harness.h"

// The harness options of a scene benchmark: the build's real assets, and with `draw` a GL
// context that draws every frame (the figures of a drawn frame); without it nothing is drawn.
inline engine::platform::HarnessOptions gameBenchOptions(bool draw) {
  engine::platform::HarnessOptions o;
  o.assets = ORVANE_ASSET_DIR;
  o.gl = draw;
  o.draw_every_frame = draw;
  return o;
}
