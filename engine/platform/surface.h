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
  // Shows the frame drawn since the last call; nothing to do where no one looks.
  virtual void swap() = 0;

  // The screen's pixels, upright (rows top to bottom).
  Image readScreen() const;
};

}  // namespace engine::platform
