/*
 * Lets game code draw into a texture by pushing it on the current renderer and popping it again.
 * Each operation goes through open(), and a successful open() must be matched by one popTarget():
 * clear() and readPixels() do both themselves, while begin() leaves the pop to end().
 */
#include "engine/render/render_target.h"

#include <cstdio>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height) {
  auto* target = new RenderTarget(width, height);
  target->autorelease();
  return target;
}

RenderTarget::RenderTarget(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  if (width_ == 0 || height_ == 0) {
    log("render target of %dx%d pixels is empty; nothing will be drawn into it", width, height);
    failed_ = true;
  }
  char name[48];
  snprintf(name, sizeof name, "render target %dx%d", width_, height_);
  // Made even for an empty target, so a sprite can still be given its texture.
  texture_ = Texture::createFromImage(Image(width_, height_), name);
  texture_->is_render_target = true;
}

Renderer* RenderTarget::open() {
  if (failed_) return nullptr;
  // No renderer is legal (headless without GL): drawing is skipped without a word.
  Renderer* r = Renderer::current();
  if (!r) return nullptr;
  if (r->pushTarget(texture_.get())) return r;
  // A refused push is final for this target, whereas a missing renderer leaves failed_ alone and a
  // later call may succeed.
  failed_ = true;
  return nullptr;
}

void RenderTarget::begin() {
  if (open()) ++open_;
}

void RenderTarget::end() {
  // A begin() that could not open was not counted, so its end() must not pop a target that someone
  // else pushed.
  if (open_ == 0) return;
  --open_;
  if (Renderer* r = Renderer::current()) r->popTarget();
}

void RenderTarget::clear(float r, float g, float b, float a) {
  Renderer* renderer = open();
  if (!renderer) return;
  renderer->clear(r, g, b, a);
  renderer->popTarget();
}

Image RenderTarget::readPixels() {
  Renderer* r = open();
  if (!r) return Image();
  Image image = r->readTarget();
  r->popTarget();
  return image;
}

bool RenderTarget::saveToPng(const std::string& path) {
  const Image image = readPixels();
  if (image.empty()) {
    log("render target of %dx%d pixels has nothing to save to %s", width_, height_, path.c_str());
    return false;
  }
  return image.savePng(path, false);
}

}  // namespace engine
