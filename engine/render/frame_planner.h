#pragma once

#include <vector>

#include "engine/assets/alpha_cover.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/frame_plan.h"
#include "engine/render/quad_cuts.h"
#include "engine/render/renderer.h"
#include "engine/render/run_list.h"
#include "engine/render/target_alpha.h"

namespace engine {

// How a quad samples its picture: the image it is drawn from and where the picture lies in it.
struct QuadSource {
  unsigned image = 0;  // the submitter's id of the image sampled
  // The picture's rectangle in the image (quads give coordinates of the picture, v = 0 its
  // top row) and the image's size in texels.
  float u0 = 0, v0 = 0, du = 1, dv = 1;
  float texels_wide = 1, texels_high = 1;
  unsigned version = 0;  // of the picture's pixels
  bool flip = false;     // the image's rows run bottom to top (a render target's)
  bool flat = false;     // one white texel: flat colour, which every filter samples alike
  // Where the picture has something to draw; null when nothing is known (drawn whole).
  const AlphaCover* cover = nullptr;
  int width = 0, height = 0;  // the picture's texels, which the cover's pieces are in
  // The picture of a render target (the target whose picture is `image`): its cover is what
  // was drawn into it, and it is never drawn into itself.
  bool target = false;
  // What frames are compared by when not `image`: the atlas page, whose GL texture is made
  // again as the page grows without a pixel of its pictures changing.
  uintptr_t identity = 0;
};

// The planning of frames, as plain code over plain data: quads, clears and render targets
// come in; a FramePlan of steps (bind a target, clear, upload vertices, draw a run of quads in
// one state) goes out, for a submitter to execute in order. Quads are queued per target and
// sent as runs that share image, blend function, program and colour mask; pictures packed in
// one atlas page share an image, so a scene drawn from its page costs a draw call or two.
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
// - where a frame would go over three draw calls, neighbouring runs of one image are drawn
//   as one in the state that gives both their pixels (blended, linear, tinted), the pair
//   whose pixels lose least first;
// - a clear waits until something is drawn into its target, the target is read or its
//   picture drawn elsewhere, and is dropped when an opaque quad covers the whole target first.
// The alpha of render targets' pictures is tracked as they are cleared and drawn into
// (TargetAlpha), so that their opaque parts are drawn as opaque pieces too.
//
// Each screen frame's quads are compared with the last frame's (DamageTracker). Where the
// screen's buffer still holds an earlier frame (setScreenAge), a frame draws only its damage:
// its runs are planned as for the whole frame, so every quad keeps the vertices and state it
// has there, and only the quads that overlap a damaged box are drawn, under a scissor on the
// box, the clear too. Pixels are then those of a whole frame by construction. A few boxes
// are drawn each under its own scissor where their draw calls stay within the budget, else
// the box around them all. A frame that differs in nothing draws nothing.
//
// Nothing here allocates per frame once its vectors have grown to the frame's size.
class FramePlanner {
 public:
  // A new frame: its counts start at zero and no target is open; what was still queued goes
  // to the target it was queued for first.
  void beginFrame();
  void endFrame();

  // Makes `target` the one quads go to until the matching popTarget(), after sending what is
  // queued for the current one.
  void pushTarget(const PlanTarget& target);
  void popTarget();
  bool hasTarget() const { return !targets_.empty(); }
  const PlanTarget& currentTarget() const { return targets_.back(); }

  // Clears the current target to straight RGBA in 0..1, every channel regardless of the
  // colour mask; what was queued for it is cleared away.
  void clear(float r, float g, float b, float a);
  void setColorMask(ColorMask mask) { mask_ = mask; }

  // The first half of queueing a quad (corners in the current target's design space, in the
  // order of Renderer::drawQuad): false when it cannot change a pixel there (no target, wholly
  // outside, no alpha under "over"), and nothing more is to be done with it.
  bool admits(const Vertex corners[4], BlendFunc blend);
  // The second half, for an admitted quad sampling `source` (source.image not 0).
  enum class Queued { kQueued, kIntoItself };
  // kIntoItself: the picture of a target that is open, which is never drawn into itself; the
  // quad is skipped.
  // `owner` (the node that drew it, or null) pairs a screen quad with its quad of the last
  // frame.
  Queued queue(const Vertex corners[4], const QuadSource& source, BlendFunc blend,
               const void* owner = nullptr);

  // The runs queued so far go into the plan (before the submitter deletes an image they may
  // sample, or changes GL state of its own).
  void sendQueued();
  // And the current target's waiting clear: nothing more comes before it is shown or read.
  void flush();

  // The image `picture` is gone: what is known of its alpha, and the clear waiting for the
  // target `target` that drew into it (0: none).
  void forget(unsigned picture, unsigned target);
  // The drawing context is gone: targets, queued quads, waiting clears and what is known of
  // targets' alpha are forgotten.
  void forgetContext();

  // The steps planned since the submitter last cleared it.
  FramePlan& plan() { return plan_; }

  // --- Drawing only what changed ---
  // Off: every screen frame is drawn whole, as when no age is given.
  void setPartialRedraws(bool on) { partial_ = on; }
  // The share of the frame's pixels past which a changed frame is drawn whole.
  void setWholeShare(float share) { damage_.setWholeShare(share); }
  // For the next screen frame only: the screen's buffer holds the pixels of the frame shown
  // `age` frames before (1: the last one shown), or nothing known (0). The frame then draws
  // its damage since then (whole when nothing is known), and nothing at all when it differs
  // in nothing from the last frame: its buffer is then not to be shown. Without it the frame
  // is drawn whole.
  void setScreenAge(int age) { screen_age_ = age; }
  // The last screen frame differed from the one before it (always true for a first frame).
  bool lastFrameChanged() const { return changed_last_frame_; }
  // It drew anything at all (a frame that differs in nothing, given an age, draws nothing).
  bool lastFrameDrawn() const { return drawn_last_frame_; }
  // Where it was drawn: whole, in a few boxes, or nowhere.
  const DamageTracker::Damage& redrawnLastFrame() const { return redraw_; }
  // The pixels its quads filled: their areas within the target and the scissor.
  double pixelsLastFrame() const { return pixels_last_frame_; }
  // Those of them filled with blending, which reads the pixels under them.
  double blendedPixelsLastFrame() const { return blended_pixels_last_frame_; }

  int drawCallsThisFrame() const { return draw_calls_; }
  int clearsThisFrame() const { return clears_; }
  int drawCallsLastFrame() const { return draw_calls_last_frame_; }
  // Pictures drawn as pieces count each piece; the parts of a quad that an opaque one hides
  // are not drawn.
  int quadsLastFrame() const { return quads_last_frame_; }

 private:
  // A clear not yet sent: it costs a fill of the whole target, which an opaque quad over the
  // whole target makes useless, so it waits until something else is drawn there or the
  // target is read.
  struct PendingClear {
    unsigned target;
    unsigned picture;  // the target's; 0 for the screen
    float rgba[4];
  };

  // Marks where a quad that may lower alpha lands in the render target open.
  void lowerAlpha(const Vertex corners[4], const QuadSource& source, BlendFunc blend,
                  const Box& box);
  // Queues the pieces of the picture that the quad shows (the parts of it with something to
  // draw, opaque ones unblended); false when the quad is to be queued whole.
  bool queuePieces(const Vertex corners[4], const AlphaCover& cover, const QuadSource& source,
                   const Box& box);
  // Queues a quad covering `box` in the cheapest run that draws its pixels; `opaque`: every
  // texel it samples is fully opaque; `piece`: it is a piece of a picture drawn as pieces.
  void queueQuad(const Vertex corners[4], const QuadSource& source, BlendFunc blend, const Box& box,
                 bool opaque, bool piece = false);
  bool outside(const Box& box) const;
  // A corner with the texture coordinates of the image it samples.
  static Vertex mapped(const Vertex& corner, const QuadSource& source);
  bool isOpen(unsigned picture) const;
  void bindCurrent();
  // Sends the waiting clear of the target `target` (or of the target drawing into `picture`).
  void sendClear(unsigned target);
  void sendClearOf(unsigned picture);
  void dropClear(unsigned target);
  bool onScreen() const { return targets_.size() == 1 && targets_.back().picture == 0; }
  // Sends the runs queued, each in one draw call.
  void sendRuns();
  // Counts `pixels` filled in `state` into the frame's figures.
  void countFilled(const DrawState& state, double pixels);
  // Sends the screen's runs, drawn only where they overlap `boxes`.
  void sendDamaged(const std::vector<DamageTracker::PixelBox>& boxes);
  void endScreenFrame();

  std::vector<PlanTarget> targets_;
  float pixels_per_unit2_ = 1;  // pixels per square design unit
  float pixels_per_unit_x_ = 1, pixels_per_unit_y_ = 1;
  std::vector<PendingClear> pending_clears_;
  ColorMask mask_;
  RunList runs_;
  int hiders_ = 0;  // quads that cut what they hide, this batch
  std::vector<PieceQuad> pieces_;
  TargetAlpha target_alpha_;
  FramePlan plan_;

  DamageTracker damage_;
  DamageTracker::Damage redraw_;  // what the open screen frame draws
  bool partial_ = true;
  int screen_age_ = -1;       // for the next screen frame; -1: none given
  bool screen_open_ = false;  // a screen frame is being planned
  int frame_age_ = -1;        // the open screen frame's
  bool holding_ = false;      // its runs wait for its damage
  bool changed_last_frame_ = true, drawn_last_frame_ = true;
  double pixels_ = 0, pixels_last_frame_ = 0;
  double blended_pixels_ = 0, blended_pixels_last_frame_ = 0;
  struct PassDraw {
    DrawState state;
    size_t first, count, pass;
  };
  std::vector<PassDraw> pass_draws_;

  int draw_calls_ = 0, clears_ = 0, quads_ = 0;
  int draw_calls_last_frame_ = 0, quads_last_frame_ = 0;
};

}  // namespace engine
