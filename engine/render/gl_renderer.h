#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/alpha_cover.h"
#include "engine/render/renderer.h"

namespace engine {

class AtlasPage;

// The GLES2 renderer. Quads are queued and sent as one glDrawElements per run of quads that
// share GL texture, blend function, program and colour mask; pictures packed in one atlas page
// share a texture, so a scene drawn from its page costs a draw call or two. The vertices of all
// runs go up in one buffer upload per flush.
//
// What keeps runs few and pixels cheap, without changing a pixel:
// - a quad wholly outside the current target is dropped;
// - a quad joins the earlier run of its cheapest state that nothing queued after it overlaps
//   (painter's order only matters where quads overlap);
// - a quad with no alpha at all under the default blend is dropped, and so is everything
//   queued before an opaque quad that covers the whole target; a smaller opaque quad cuts
//   what it hides out of the axis-aligned quads queued before it;
// - a large quad of a picture with transparent margins, holes or an opaque body is drawn as
//   the pieces of the picture that have something to draw (AlphaCover), the opaque ones as
//   opaque quads;
// - an untinted quad is drawn by the texture-only program; a large opaque one with the
//   default blend also without blending, which saves more than its draw call costs (a small
//   one takes whichever state an open run has);
// - a run whose quads all map texels to pixels one to one (unscaled, axis-aligned, on whole
//   pixels) samples with nearest filtering, which gives the same pixels as linear filtering
//   at texel centres for less work per pixel; a quad that does not map so starts a run of
//   its own rather than turn such a run linear;
// - where a frame would go over three draw calls, neighbouring runs of one texture are drawn
//   as one in the state that gives both their pixels (blended, linear, tinted), the pair
//   whose pixels lose least first;
// - a clear waits until something is drawn into its target, the target is read or its
//   picture drawn elsewhere, and is dropped when an opaque quad covers the whole target first.
//
// Pictures are straight (not premultiplied) RGBA; the only place that knows how alpha is
// combined is the blend state set in flush(), so render targets keep a correct alpha.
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
  // Quads drawn in the last frame: pictures drawn as pieces count each piece, the parts of a
  // quad that an opaque one hides are not drawn.
  int quadsLastFrame() const { return quads_last_frame_; }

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
  // Clears sent to GL so far in the current frame (a clear made useless by what covers its
  // target is never sent).
  int clearsThisFrame() const { return clears_; }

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
  // A GL texture this renderer made: for a picture of its own or for an atlas page.
  struct Uploaded {
    Texture* texture;
    AtlasPage* page;
    unsigned generation;
    bool nearest = false;  // its filter as GL has it
  };
  // What the quads of one draw call share.
  struct State {
    unsigned texture;
    BlendFunc blend;
    bool tinted;  // the program multiplying by the vertex colour
    ColorMask mask;
    // Every quad samples texel centres only, where nearest filtering gives the pixels that
    // linear filtering gives, for less work per pixel.
    bool nearest = false;
    constexpr bool operator==(const State&) const = default;
  };
  // A clear not yet sent: it costs a fill of the whole target, which an opaque quad over the
  // whole target makes useless, so it waits until something else is drawn there or the
  // target is read.
  struct PendingClear {
    unsigned fbo;
    const Texture* texture;  // the target's picture; null for the screen
    float rgba[4];
  };
  struct Bounds {
    float min_x, min_y, max_x, max_y;
    // Boxes that only touch do not overlap: they share no pixel (see findRun).
    bool overlaps(const Bounds& o) const {
      return min_x < o.max_x && o.min_x < max_x && min_y < o.max_y && o.min_y < max_y;
    }
  };
  // The texture a quad is drawn with and where its picture lies in it.
  struct Source {
    unsigned texture = 0;
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    float texels_wide = 1, texels_high = 1;  // of the GL texture
    bool flip = false;                       // rows bottom to top (render targets)
  };

  static Bounds boundsOf(const Vertex corners[4]);
  bool ensureGlObjects();
  // Queues the pieces of the picture that the quad shows (the parts of it with something to
  // draw, opaque ones unblended); false when the quad is to be queued whole.
  bool queuePieces(const Vertex corners[4], const AlphaCover& cover, int width, int height,
                   const Source& src, const Bounds& box);
  // Queues a quad covering `box` in the cheapest run that draws its pixels; `opaque`: every
  // texel it samples is fully opaque.
  void queueQuad(const Vertex corners[4], const Source& src, BlendFunc blend, const Bounds& box,
                 bool opaque);
  // An opaque quad covering `box` is about to be queued: what it hides of the quads queued
  // before it is cut out of them (axis-aligned ones of one colour), wholly hidden ones go.
  void hideUnder(const Bounds& box);
  // What is known of a render target's alpha, kept as its quads are queued: after a clear
  // (opaque or not), and where a quad that may lower alpha lands.
  void noteClear(const Texture* target, float alpha);
  void noteAlphaLowered(const Bounds& box);
  // The cover of a render target's picture as drawn so far; null when nothing is known.
  const AlphaCover* targetCover(const Texture* texture);
  // The GL texture to draw `texture` with (uploading it when new or changed); texture 0 when
  // the quad must be skipped.
  Source resolveTexture(Texture* texture);
  unsigned upload(Texture* texture);
  // The page's GL texture with the picture's pixels in it, or 0.
  unsigned uploadToPage(Texture* texture, AtlasPage* page);
  // The run that a quad drawn in any of `states`, covering `box`, may join; run_count_ when
  // it needs a new one.
  size_t findRun(const State* states, size_t count, const Bounds& box, bool one_to_one) const;
  // Whether the quad (corners in design units, coordinates of its GL texture) maps texels to
  // pixels one to one, every pixel centre on a texel centre.
  bool mapsTexelsToPixels(const Vertex corners[4], const Source& src) const;
  void useProgram(bool tinted);
  void useFilter(unsigned texture, bool nearest);
  struct Run;
  // Whether runs a and b can be drawn as one with the pixels each gives, in `joined`, at a
  // `cost` in pixels' worth of extra work.
  static bool joinRuns(const Run& a, const Run& b, State* joined, float* cost);
  void mergeRunsOverBudget();
  // Draws the queued runs into the current target, after its pending clear.
  void drawQueued();
  // Sends the pending clear of the target `fbo` (or of the target showing `texture`), if any.
  void sendClear(unsigned fbo);
  void sendClearOf(const Texture* texture);
  void dropClear(unsigned fbo);
  bool isOpenTarget(const Texture* texture) const;
  void bindTarget(const Target& t);
  void applyBlend(BlendFunc blend);
  void setSamplingParameters();

  unsigned context_id_;
  bool gl_ready_ = false;
  bool gl_failed_ = false;
  // [0] texture only, [1] texture times vertex colour.
  unsigned programs_[2] = {0, 0};
  int u_proj_[2] = {-1, -1};
  bool proj_dirty_[2] = {true, true};
  unsigned vbo_ = 0, ibo_ = 0, white_ = 0;
  int max_texture_size_ = 0;
  unsigned screen_fbo_ = 0;

  std::vector<Target> targets_;
  float pixels_per_unit2_ = 1;  // pixels per square design unit
  float pixels_per_unit_x_ = 1, pixels_per_unit_y_ = 1;
  std::vector<PendingClear> pending_clears_;

  // Quads queued since the last flush; each run is one draw call. Runs keep their vertex
  // storage across frames (only the first run_count_ are in use).
  struct Run {
    // The boxes of its first kBoxes quads are kept, so that a quad beside them but inside
    // the run's bounds may still join an earlier run.
    static constexpr size_t kBoxes = 64;
    State state;
    Bounds bounds;
    std::vector<Bounds> boxes;
    float pixels = 0;  // filled by its quads
    std::vector<Vertex> vertices;
    bool overlaps(const Bounds& box) const;
  };
  std::vector<Run> runs_;
  size_t run_count_ = 0;
  size_t queued_quads_ = 0;
  int hiders_ = 0;  // quads that cut what they hide, this batch
  std::vector<Vertex> staging_;
  ColorMask mask_;
  // What GL currently has, to skip redundant state changes.
  unsigned bound_texture_ = 0;
  BlendFunc gl_blend_{0, 0};
  bool gl_blend_on_ = false;
  ColorMask gl_mask_;
  int gl_program_ = -1;  // index into programs_

  int draw_calls_ = 0;
  int clears_ = 0;
  int draw_calls_last_frame_ = 0;
  int quads_ = 0, quads_last_frame_ = 0;

  std::unordered_map<unsigned, Uploaded> uploaded_;
  // Per render target's picture, its cells (AlphaCover's, rows from the top): opaque where
  // every pixel was cleared or drawn fully opaque since.
  struct TargetAlpha {
    std::vector<AlphaCover::Kind> kinds;
    AlphaCover cover;
    bool changed = true;  // the cover is to be made again
  };
  std::unordered_map<const Texture*, TargetAlpha> target_alpha_;
  // Pictures already refused (too large, or drawn into themselves): each is logged once.
  std::unordered_set<const Texture*> refused_;
};

}  // namespace engine
