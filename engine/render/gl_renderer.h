#pragma once

#include "engine/assets/asset_watcher.h"
#include "engine/render/frame_planner.h"
#include "engine/render/gl_submitter.h"
#include "engine/render/gl_textures.h"
#include "engine/render/renderer.h"

namespace engine {

// The GLES2 renderer: a FramePlanner plans each frame (which quads are drawn, in which runs
// and states, and when clears go out: see its comment), and the GL side executes the plan as
// it comes: GlTextures uploads the pictures the quads sample and keeps the renderer's records
// of them, GlSubmitter keeps the GL objects and state and issues the calls. The vertices of
// all runs of a batch go up in one buffer upload.
//
// Pictures are straight (not premultiplied) RGBA; the only place that knows how alpha is
// combined is the blend state the submitter sets, so render targets keep a correct alpha.
//
// GL objects (shaders, buffers, textures) are created lazily in whatever context is current
// at the first draw; after the surface is lost, invalidateContext() forgets them all and the
// next frame builds them again in the new context.
class GlRenderer : public Renderer, private AssetWatcher {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend,
                const void* owner = nullptr) override;
  void setColorMask(ColorMask mask) override { planner_.setColorMask(mask); }
  void flush() override;
  int drawCallsLastFrame() const override { return planner_.drawCallsLastFrame(); }
  // Quads drawn in the last frame: pictures drawn as pieces count each piece, the parts of a
  // quad that an opaque one hides are not drawn.
  int quadsLastFrame() const { return planner_.quadsLastFrame(); }

  void beginFrame(int pixels_w, int pixels_h, Size design) override;

  // --- Drawing only what changed (see FramePlanner) ---
  // Off: every frame is drawn whole (for comparisons); on by default.
  void setPartialRedraws(bool on) { planner_.setPartialRedraws(on); }
  // The share of the frame's pixels past which a changed frame is drawn whole (0.85 by
  // default).
  void setWholeShare(float share) { planner_.setWholeShare(share); }
  // For the next frame only: the screen's buffer holds the frame shown `age` frames before
  // (1: the last one), or nothing known (0). The frame then draws only what changed since,
  // nothing at all when nothing changed since the last frame (its buffer is then not to be
  // shown); the whole frame when nothing is known and something changed. Without it the
  // frame is drawn whole.
  void setScreenAge(int age) { screen_age_ = age; }
  bool lastFrameChanged() const { return planner_.lastFrameChanged(); }
  bool lastFrameDrawn() const { return planner_.lastFrameDrawn(); }
  const DamageTracker::Damage& redrawnLastFrame() const { return planner_.redrawnLastFrame(); }
  // The pixels the last frame's quads filled (within the screen and the scissor).
  double pixelsLastFrame() const { return planner_.pixelsLastFrame(); }
  double blendedPixelsLastFrame() const { return planner_.blendedPixelsLastFrame(); }
  void clear(float r, float g, float b, float a) override;
  void endFrame() override;

  bool pushTarget(Texture* picture) override;
  void popTarget() override;
  Image readTarget() override;

  // The framebuffer that beginFrame binds as the screen: 0 for a window, the offscreen
  // "screen" of a surfaceless context.
  void setScreenFramebuffer(unsigned fbo);

  // The drawing surface is gone: forget every GL object and every record of what was
  // uploaded, without deleting anything (its context no longer exists).
  void invalidateContext();
  // GL_MAX_TEXTURE_SIZE of the current context (queried on first use).
  int maxTextureSize() { return submitter_.maxTextureSize(); }
  // The GL texture `texture` is drawn from (its atlas page's for a packed picture); 0 when
  // it has none in this context.
  unsigned textureOf(const Texture* texture) const { return textures_.textureOf(texture); }

  // Draw calls issued so far in the current frame.
  int drawCallsThisFrame() const { return planner_.drawCallsThisFrame(); }
  // Clears sent to GL so far in the current frame (a clear made useless by what covers its
  // target is never sent).
  int clearsThisFrame() const { return planner_.clearsThisFrame(); }

 private:
  void textureGone(const Texture* texture) override;
  void pageGone(const AtlasPage* page) override;
  // Executes what the planner planned so far.
  void submit();
  // Makes the framebuffer of a render target's picture, cleared to transparent; 0 when it
  // cannot.
  unsigned makeTarget(Texture* picture);
  // The current target's framebuffer, or the screen's when none is open.
  unsigned currentFramebuffer() const;

  FramePlanner planner_;
  GlSubmitter submitter_;
  GlTextures textures_{submitter_};
  unsigned screen_fbo_ = 0;
  int screen_age_ = -1;  // for the next frame; -1: drawn whole
};

}  // namespace engine
