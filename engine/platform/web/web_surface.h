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
  // the browser gives no WebGL.
  static std::unique_ptr<WebSurface> create(const std::string& selector);
  ~WebSurface() override;
  WebSurface(const WebSurface&) = delete;
  WebSurface& operator=(const WebSurface&) = delete;

  int width() const override;
  int height() const override;
  unsigned screenFramebuffer() const override { return 0; }
  void swap() override {}

 private:
  WebSurface(std::string selector, int context)
      : selector_(std::move(selector)), context_(context) {}
  std::string selector_;
  int context_;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
};

}  // namespace engine::platform
