/*
 * Reads the screen's pixels back at the size the surface currently reports.
 */
#include "engine/platform/surface.h"

#include "engine/render/read_framebuffer.h"

namespace engine::platform {

Image Surface::readScreen() const {
  return readFramebuffer(screenFramebuffer(), width(), height());
}

}  // namespace engine::platform
