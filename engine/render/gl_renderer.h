#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// The GLES2 renderer. Quads are queued and sent as one glDrawElements per run of quads that
// share texture, blend function and colour mask, so a scene of sprites from one picture costs
// one draw call; the vertices of all runs go up in one buffer upload per flush. Pictures are
// straight (not premultiplied) RGBA; the only place that knows how alpha is combined is the blend
// state set in flush(), so render targets keep a correct alpha.
//
// GL objects (shaders, buffers, textures) are created lazily in whatever context is current
// at the first draw; after the surface is lost, invalidateContext() forgets them all and the
// next frame builds them again in the new context.
class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;

  // The current renderer if it is a GlRenderer (render targets need GL), else null.
  static GlRenderer* currentGl();

  void drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend) override;
  void setColorMask(ColorMask mask) override;
  void flush() override;
  int drawCallsLastFrame() const override { return draw_calls_last_frame_; }

  void beginFrame(int pixels_w, int pixels_h, Size design) override;
  void clear(float r, float g, float b, float a) override;
  void endFrame() override;

  // The framebuffer that beginFrame binds as the screen: 0 for a window, the offscreen
  // "screen" of a surfaceless context.
  void setScreenFramebuffer(unsigned fbo) { screen_fbo_ = fbo; }

  // The drawing surface is gone: forget every GL object without deleting it (its context no
  // longer exists) and reset the handles of all textures uploaded so far.
  void invalidateContext();
  // Changes every time GL objects are forgotten; owners of their own GL objects (render
  // targets) compare it to know that theirs are gone. Unique across renderers.
  unsigned contextId() const { return context_id_; }
  // GL_MAX_TEXTURE_SIZE of the current context (queried on first use).
  int maxTextureSize();

  // Draw calls issued so far in the current frame.
  int drawCallsThisFrame() const { return draw_calls_; }

  // Used by RenderTarget: makes `fbo` (w x h pixels, projection 0..design) the current target
  // until the matching popTarget(); `texture` is the target's own picture, which is never
  // drawn while the target is open.
  void pushTarget(unsigned fbo, int pixels_w, int pixels_h, Size design, const Texture* texture);
  void popTarget();
  // Makes the GL texture (its handle stored in `texture`, cleared to transparent) and the
  // framebuffer drawing into it, for a render target of texture's size. Returns the
  // framebuffer, or 0 after logging one line. The texture's GL copy goes with the texture.
  unsigned createFramebuffer(Texture* texture);
  void deleteFramebuffer(unsigned fbo);
  // Deletes the GL texture `handle` of a texture being destroyed, if this renderer made it;
  // false when it did not.
  bool deleteTexture(unsigned handle);

 private:
  struct Target {
    unsigned fbo;
    int width, height;
    Size design;
    const Texture* texture;
  };
  struct Uploaded {
    Texture* texture;
    unsigned generation;
  };

  bool ensureGlObjects();
  // The GL texture name to draw `texture` with (uploading it when new or changed), or 0 when
  // the quad must be skipped.
  unsigned resolveTexture(Texture* texture);
  unsigned upload(Texture* texture);
  bool isOpenTarget(const Texture* texture) const;
  void bindTarget(const Target& t);
  void applyBlend(BlendFunc blend);
  void setSamplingParameters();

  unsigned context_id_;
  bool gl_ready_ = false;
  bool gl_failed_ = false;
  unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  int u_proj_ = -1, u_tex_ = -1;
  int max_texture_size_ = 0;
  unsigned screen_fbo_ = 0;

  std::vector<Target> targets_;
  // Quads queued since the last flush, sent in one buffer upload; each run of quads that
  // share texture, blend and mask is one draw call.
  struct Run {
    unsigned texture;
    BlendFunc blend;
    ColorMask mask;
    size_t first_quad, quads;
  };
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  ColorMask mask_;
  // What GL currently has, to skip redundant state changes.
  unsigned bound_texture_ = 0;
  BlendFunc gl_blend_{0, 0};
  bool gl_blend_on_ = false;
  ColorMask gl_mask_;
  bool proj_dirty_ = true;

  int draw_calls_ = 0;
  int draw_calls_last_frame_ = 0;

  std::unordered_map<unsigned, Uploaded> uploaded_;
  // Pictures already refused (too large, or drawn into themselves): each is logged once.
  std::unordered_set<const Texture*> refused_;
};

}  // namespace engine
