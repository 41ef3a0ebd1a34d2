#pragma once

#include "engine/assets/image.h"

namespace engine::platform {

// Where a game session draws: a screen of a size in pixels behind a framebuffer, and the
// step that shows a finished frame. Each platform has one: the headless EGL context (an
// offscreen screen, nothing to show) and the SDL window.
class Surface {
 public:
  virtual ~Surface() = default;

  // The screen's size in pixels (what a frame is drawn at).
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The framebuffer that stands for the screen; 0 is a window's own.
  virtual unsigned screenFramebuffer() const = 0;
  // Shows the frame drawn since the last call; nothing to do where no one looks. A frame
  // that draws nothing (nothing changed) is not shown: what shows stays.
  virtual void swap() = 0;
  // How many frames ago the pixels now in the screen's buffer were shown: 1 where the buffer
  // keeps the last frame's, N for an older one (a swap chain that says so), 0 when nothing is
  // known. The renderer draws only what changed since then; 0 draws a frame that changed
  // whole.
  virtual int bufferAge() { return 0; }

  // The screen's pixels, upright (rows top to bottom).
  Image readScreen() const;
};

}  // namespace engine::platform
