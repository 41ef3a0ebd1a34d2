/*
 * Makes a WebGL context on the canvas a selector names and ties its life to a surface object.
 * create() returns null when the browser gives no context, which the caller has to check. The size
 * is not stored but read from the canvas at each call, so a resize shows at once.
 */
#include "engine/platform/web/web_surface.h"

#include <emscripten/html5.h>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

struct CanvasSize {
  int width = 0, height = 0;
};

CanvasSize canvasSize(const std::string& selector) {
  CanvasSize s;
  emscripten_get_canvas_element_size(selector.c_str(), &s.width, &s.height);
  return s;
}

}  // namespace

std::unique_ptr<WebSurface> WebSurface::create(const std::string& selector, bool keep_pixels) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  // Drawn opaque and without multisampling, as the native surfaces are, so that a page and a
  // native run draw the same pixels.
  a.alpha = false;
  a.depth = false;
  a.stencil = false;
  a.antialias = false;
  a.premultipliedAlpha = true;
  // Unless preserved, the buffer may be cleared once shown, and drawing only what changed would
  // lose the rest.
  a.preserveDrawingBuffer = keep_pixels;
  a.majorVersion = 1;
  a.minorVersion = 0;
  a.enableExtensionsByDefault = true;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector.c_str(), &a);
  // Valid handles are positive; zero or less means failure, and the value goes into the log.
  if (context <= 0) {
    log("no WebGL on canvas %s (%d)", selector.c_str(), static_cast<int>(context));
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  return std::unique_ptr<WebSurface>(
      new WebSurface(selector, static_cast<int>(context), keep_pixels));
}

WebSurface::~WebSurface() { emscripten_webgl_destroy_context(context_); }

int WebSurface::width() const { return canvasSize(selector_).width; }
int WebSurface::height() const { return canvasSize(selector_).height; }

}  // namespace engine::platform
