/*
 * Draws into a texture through a framebuffer that is made lazily. begin(), clear() and
 * readPixels() first ask ready() for a renderer, which creates the framebuffer or makes it again
 * for a new context, and then push this target on that renderer. The pop comes from end() for
 * begin(), and within the same call for the other two.
 */
#include "engine/render/render_target.h"

#include <cstdio>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/read_framebuffer.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height) {
  auto* target = new RenderTarget(width, height);
  target->autorelease();
  return target;
}

RenderTarget::RenderTarget(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  // Negative sizes were clamped to zero: a request for -5x10 is stored as 0x10 and fails here,
  // while the log shows the requested numbers.
  if (width_ == 0 || height_ == 0) {
    log("render target of %dx%d pixels is empty; nothing will be drawn into it", width, height);
    failed_ = true;
  }
  char name[48];
  snprintf(name, sizeof name, "render target %dx%d", width_, height_);
  texture_ = Texture::createFromImage(Image(width_, height_), name);
  texture_->is_render_target = true;
}

RenderTarget::~RenderTarget() {
  GlRenderer* r = GlRenderer::currentGl();
  // A framebuffer number has meaning only in the context that made it; in another one it could
  // name a different object.
  if (fbo_ && r && r->contextId() == context_id_) r->deleteFramebuffer(fbo_);
}

GlRenderer* RenderTarget::ready() {
  if (failed_) return nullptr;
  // No renderer is legal (headless without GL): drawing is skipped without a word.
  GlRenderer* r = GlRenderer::currentGl();
  if (!r) return nullptr;
  if (fbo_ && context_id_ == r->contextId()) return r;

  fbo_ = r->createFramebuffer(texture_.get());
  if (!fbo_) {
    // The failure is final, so later calls return early instead of trying again each frame.
    failed_ = true;
    return nullptr;
  }
  context_id_ = r->contextId();
  return r;
}

void RenderTarget::begin() {
  GlRenderer* r = ready();
  if (!r) return;
  ++open_;
  r->pushTarget(fbo_, width_, height_, Size(width_, height_), texture_.get());
}

void RenderTarget::end() {
  // begin() counts only when it really pushed, so the end() of a skipped begin() must not pop
  // another target.
  if (open_ == 0) return;
  --open_;
  if (GlRenderer* r = GlRenderer::currentGl()) r->popTarget();
}

void RenderTarget::clear(float r, float g, float b, float a) {
  GlRenderer* renderer = ready();
  if (!renderer) return;
  renderer->pushTarget(fbo_, width_, height_, Size(width_, height_), texture_.get());
  renderer->clear(r, g, b, a);
  renderer->popTarget();
}

Image RenderTarget::readPixels() {
  GlRenderer* r = ready();
  if (!r) return Image();
  // Through the target, so the quads still queued for it (and a clear waiting for them) are
  // drawn before the read.
  r->pushTarget(fbo_, width_, height_, Size(width_, height_), texture_.get());
  r->flush();
  Image image = readFramebuffer(fbo_, width_, height_);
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
