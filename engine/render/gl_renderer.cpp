/*
 * Turns the engine's drawing calls into plans and runs each plan on GL as soon as it has steps.
 * Nearly every entry point has the same shape: it tells planner_ what happened, then calls
 * submit(), which hands the steps to submitter_ and empties the plan. Quads may wait in the
 * planner over many calls, so whatever changes or deletes GL objects they could sample first calls
 * sendQueued() and submit(). Between beginFrame() and endFrame() the screen is the outermost
 * target, with render targets nested above it.
 */
#include "engine/render/gl_renderer.h"

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/render/read_framebuffer.h"

namespace engine {

GlRenderer::GlRenderer() { AssetWatcher::watch(this); }

GlRenderer::~GlRenderer() {
  if (Renderer::current() == this) Renderer::setCurrent(nullptr);
  // The context may already be gone, so nothing is deleted; the records go with the renderer.
  AssetWatcher::unwatch(this);
}

// Clearing the plan after execution keeps a step from being issued twice. Quads still waiting in
// the planner's runs are not in the plan, so this often has nothing to do.
void GlRenderer::submit() {
  FramePlan& plan = planner_.plan();
  if (plan.empty()) return;
  submitter_.execute(plan);
  plan.clear();
}

void GlRenderer::setScreenFramebuffer(unsigned fbo) {
  screen_fbo_ = fbo;
  submitter_.setScreenFramebuffer(fbo);
}

unsigned GlRenderer::currentFramebuffer() const {
  return planner_.hasTarget() ? planner_.currentTarget().id : screen_fbo_;
}

// The plan is cleared as well, since steps left in it would name objects of the lost context.
void GlRenderer::invalidateContext() {
  textures_.forgetContext();
  planner_.forgetContext();
  planner_.plan().clear();
  submitter_.forgetContext();
}

void GlRenderer::beginFrame(int pixels_w, int pixels_h, Size design) {
  // Taken and reset before the early returns, so an age given for a frame that is not drawn cannot
  // reach a later one.
  const int age = screen_age_;
  screen_age_ = -1;
  planner_.beginFrame();
  submit();
  if (pixels_w <= 0 || pixels_h <= 0 || design.width <= 0 || design.height <= 0) {
    log("renderer: frame of %dx%d pixels for a %gx%g design is empty; nothing is drawn", pixels_w,
        pixels_h, design.width, design.height);
    return;
  }
  if (!submitter_.ready()) return;
  // Pages that grew since the last frame are made again before anything samples them.
  textures_.growPages();
  submitter_.frameStarts();
  planner_.setScreenAge(age);
  // Picture 0 marks this target as the screen.
  planner_.pushTarget({screen_fbo_, pixels_w, pixels_h, design, 0});
  submit();
}

void GlRenderer::endFrame() {
  planner_.endFrame();
  submit();
}

void GlRenderer::clear(float r, float g, float b, float a) { planner_.clear(r, g, b, a); }

void GlRenderer::flush() {
  planner_.flush();
  submit();
}

void GlRenderer::drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend,
                          const void* owner) {
  if (!planner_.admits(corners, blend)) return;
  if (texture && textures_.outgrown(texture)) {
    // Queued quads may sample the page's present texture, so they are drawn before growPage()
    // replaces it; sourceOf() comes afterwards to pick up the new one.
    planner_.sendQueued();
    submit();
    textures_.growPage(texture);
  }
  const QuadSource source = texture ? textures_.sourceOf(texture)
                                    : QuadSource{.image = submitter_.whiteTexture(), .flat = true};
  if (!source.image) return;
  if (planner_.queue(corners, source, blend, owner) == FramePlanner::Queued::kIntoItself &&
      textures_.firstRefusal(texture))
    log("renderer: render target '%s' cannot draw its own picture into itself; skipped",
        texture->path().c_str());
  submit();
}

// On false no target was opened, so the caller must not call popTarget(), which would close the
// enclosing one. The design size equals the pixel size: in a 256x128 picture, corners run from 0
// to 256 and 0 to 128.
bool GlRenderer::pushTarget(Texture* picture) {
  if (!picture || !picture->is_render_target || !submitter_.ready()) return false;
  unsigned fbo = textures_.framebufferOf(picture);
  if (!fbo) fbo = makeTarget(picture);
  if (!fbo) return false;
  const int w = picture->pixelsWide(), h = picture->pixelsHigh();
  planner_.pushTarget({fbo, w, h, Size(static_cast<float>(w), static_cast<float>(h)),
                       textures_.textureOf(picture)});
  submit();
  return true;
}

unsigned GlRenderer::makeTarget(Texture* picture) {
  const int w = picture->pixelsWide(), h = picture->pixelsHigh();
  const int limit = submitter_.maxTextureSize();
  if (w <= 0 || h <= 0 || w > limit || h > limit) {
    log("render target of %dx%d pixels is outside the GL limit of %d; nothing will be drawn "
        "into it",
        w, h, limit);
    return 0;
  }
  // Making it binds GL objects of its own.
  planner_.sendQueued();
  submit();
  const unsigned fbo = textures_.makeFramebuffer(picture, currentFramebuffer());
  if (!fbo) return 0;
  // A new texture's contents are undefined; a target starts transparent.
  planner_.pushTarget({fbo, w, h, Size(static_cast<float>(w), static_cast<float>(h)),
                       textures_.textureOf(picture)});
  // This clear may stay waiting in the planner after the pop, and is dropped if an opaque quad
  // covers the whole target first.
  planner_.clear(0, 0, 0, 0);
  planner_.popTarget();
  submit();
  return fbo;
}

void GlRenderer::popTarget() {
  planner_.popTarget();
  submit();
}

Image GlRenderer::readTarget() {
  if (!planner_.hasTarget()) return Image();
  // The quads still queued for it, and a clear waiting for them, are drawn before the read.
  planner_.flush();
  submit();
  const PlanTarget& t = planner_.currentTarget();
  return readFramebuffer(t.id, t.width, t.height);
}

void GlRenderer::textureGone(const Texture* texture) {
  const GlTextures::Gone gone = textures_.forget(texture);
  if (!gone.texture && !gone.framebuffer) return;
  // Queued quads may still sample it.
  planner_.sendQueued();
  submit();
  // The planner forgets the names before they are deleted, because GL may give a deleted name to a
  // new object, which would then inherit the old alpha record or waiting clear.
  planner_.forget(gone.texture, gone.framebuffer);
  if (gone.framebuffer) submitter_.deleteFramebuffer(gone.framebuffer);
  if (gone.texture) submitter_.deleteTexture(gone.texture);
}

void GlRenderer::pageGone(const AtlasPage* page) {
  const unsigned name = textures_.forget(page);
  // Zero means the page has no texture in this context, so no queued quad can be sampling it.
  if (!name) return;
  planner_.sendQueued();
  submit();
  submitter_.deleteTexture(name);
}

}  // namespace engine
