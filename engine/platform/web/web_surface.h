#pragma once

#include <memory>
#include <string>

#include "engine/platform/surface.h"

namespace engine::platform {

// The page's canvas with a WebGL 1 context, made current, that the GLES 2 renderer draws on.
// Its size is the canvas's drawing buffer, which the page sets; the browser shows what was
// drawn when the animation frame ends, so there is nothing to swap. A context lost by the
// browser is replaced by a new one on the same canvas once the browser restores it: the old
// one's objects are gone either way.
class WebSurface : public Surface {
 public:
  // The context of the canvas `selector` (a CSS selector); null, with one log line, where
  // the browser gives no WebGL. With `keep_pixels` the canvas keeps its drawing buffer after
  // it is shown (preserveDrawingBuffer), so that frames draw only what changed; without, the
  // browser clears it once shown, and a frame that changed is drawn whole (one that did not
  // is not drawn: the canvas then shows what it showed).
  static std::unique_ptr<WebSurface> create(const std::string& selector, bool keep_pixels);
  ~WebSurface() override;
  WebSurface(const WebSurface&) = delete;
  WebSurface& operator=(const WebSurface&) = delete;

  int width() const override;
  int height() const override;
  unsigned screenFramebuffer() const override { return 0; }
  void swap() override {}
  int bufferAge() override { return keep_pixels_ ? 1 : 0; }

 private:
  WebSurface(std::string selector, int context, bool keep_pixels)
      : selector_(std::move(selector)), context_(context), keep_pixels_(keep_pixels) {}
  std::string selector_;
  int context_;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  bool keep_pixels_;
};

}  // namespace engine::platform
