#pragma once

#include <memory>

#include "engine/platform/surface.h"

namespace engine {

// A GLES 2 context with no window: EGL's surfaceless platform (Mesa), made current without a
// surface. With no default framebuffer, the context keeps an offscreen "screen" (a framebuffer
// of the frame size) that the renderer binds as the screen (GlRenderer::setScreenFramebuffer).
class EglContext : public platform::Surface {
 public:
  // Creates the context with a screen of width x height pixels and makes it current. When EGL
  // or GL is unavailable, logs one line and returns null: the caller then runs without drawing.
  static std::unique_ptr<EglContext> create(int width, int height);
  // Releases the context; every GL object made in it is gone (see invalidateContext).
  ~EglContext() override;

  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // The framebuffer that stands for the screen.
  unsigned screenFramebuffer() const override { return fbo_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  // Nothing is shown (the screen is read back, readScreen, instead), but the frame is
  // finished: without a swap nothing else ends a frame, and the driver would queue them all.
  void swap() override;
  // The offscreen screen keeps its pixels from one frame to the next.
  int bufferAge() override { return 1; }
  // Gives the screen a new size; its contents are lost. Bad sizes log and change nothing.
  void resize(int width, int height);
  // Makes this context current again (after another one was).
  void makeCurrent();

 private:
  EglContext() = default;
  bool allocateScreen(int width, int height);

  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned fbo_ = 0, color_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
