#pragma once

#include <string>

#include "engine/assets/image.h"
#include "engine/core/ref_counted.h"
#include "engine/core/ref_ptr.h"

namespace engine {

class Renderer;
class Texture;

// An offscreen RGBA picture that can be drawn into and shown by a sprite, through the current
// renderer, which makes what drawing into it needs on first use and again, cleared, after the
// drawing context was lost. Without a renderer, or at a size of zero, or when the renderer
// cannot draw into it (it logs one line), every call does nothing, so game code runs the same
// headless.
class RenderTarget : public RefCounted {
 public:
  // A target of w x h pixels whose design space is 0..w x 0..h; autoreleased.
  static RenderTarget* create(int width, int height);

  // The picture a sprite shows; is_render_target is set. Lives as long as the target (the
  // target retains it; retain it yourself to keep it longer).
  Texture* texture() const { return texture_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Makes this target the one quads go to, until end(), which flushes and returns to the
  // previous target (or the screen). Pairs nest.
  void begin();
  void end();
  // Clears every channel to straight RGBA in 0..1, whether or not the target is open.
  void clear(float r, float g, float b, float a);
  // The pixels, upright (rows top to bottom); empty when the target cannot draw.
  Image readPixels();
  // Writes the pixels upright as PNG without alpha; false (and one log line) on failure.
  bool saveToPng(const std::string& path);

 protected:
  RenderTarget(int width, int height);
  ~RenderTarget() override = default;

 private:
  // Pushes this target on the current renderer and returns it; null when the target cannot
  // draw.
  Renderer* open();

  int width_, height_;
  RefPtr<Texture> texture_;
  bool failed_ = false;  // logged once; stays harmless
  int open_ = 0;         // begin() calls not yet ended
};

}  // namespace engine
