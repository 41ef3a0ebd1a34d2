#pragma once

#include "engine/assets/image.h"

namespace engine {

// The pixels of a framebuffer of width x height in the current GL context, upright (rows top
// to bottom), as straight RGBA. The framebuffer bound before the call stays bound. The one
// place that reads pixels back: screens and render targets alike.
Image readFramebuffer(unsigned framebuffer, int width, int height);

}  // namespace engine
