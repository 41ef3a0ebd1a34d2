#include "engine/render/frame_planner.h"

#include <algorithm>

namespace engine {

namespace {

constexpr BlendFunc kOpaque{blend::ONE, blend::ZERO};

// Below this many pixels an opaque quad is not worth a draw call of its own: blending it
// costs less than the call.
constexpr float kOpaqueMinPixels = 256 * 256;
// Draw calls a frame may take before unblended runs give their own calls up.
constexpr int kDrawBudget = 3;
// Below this many pixels a quad is drawn whole rather than as the pieces of its picture.
constexpr float kPiecesMinPixels = 128 * 128;
// An opaque quad of at least this many pixels cuts what it hides out of the quads queued
// before it, at most kMaxHiders times a batch (each looks at every queued quad).
constexpr float kHiderMinPixels = 64 * 64;
constexpr int kMaxHiders = 64;

}  // namespace

void FramePlanner::beginFrame() {
  sendQueued();
  draw_calls_ = clears_ = quads_ = 0;
  pixels_ = blended_pixels_ = 0;
  targets_.clear();
  screen_open_ = false;
}

void FramePlanner::endFrame() {
  if (screen_open_)
    endScreenFrame();
  else
    flush();
  draw_calls_last_frame_ = draw_calls_;
  quads_last_frame_ = quads_;
  pixels_last_frame_ = pixels_;
  blended_pixels_last_frame_ = blended_pixels_;
}

void FramePlanner::pushTarget(const PlanTarget& target) {
  sendQueued();
  const bool screen = targets_.empty() && target.picture == 0;
  targets_.push_back(target);
  bindCurrent();
  if (!screen) return;
  screen_open_ = true;
  damage_.beginFrame(target.width, target.height, target.design);
  frame_age_ = partial_ ? screen_age_ : -1;
  screen_age_ = -1;
  holding_ = frame_age_ >= 0;
}

void FramePlanner::endScreenFrame() {
  screen_open_ = false;
  const DamageTracker::Damage& own = damage_.endFrame();
  changed_last_frame_ = !own.none();
  drawn_last_frame_ = true;
  if (!holding_ || !onScreen()) {
    holding_ = false;
    redraw_.whole = true;
    redraw_.boxes.clear();
    flush();
    damage_.shown();
    return;
  }
  holding_ = false;
  if (frame_age_ == 0) {
    redraw_.whole = !own.none();
    redraw_.boxes.clear();
  } else {
    damage_.sinceFrames(frame_age_, &redraw_);
  }
  if (redraw_.none()) {
    // The buffer holds this very frame: nothing is drawn, and it is not to be shown again.
    runs_.clear();
    dropClear(targets_.back().id);
    drawn_last_frame_ = false;
    return;
  }
  if (redraw_.whole)
    flush();
  else
    sendDamaged(redraw_.boxes);
  damage_.shown();
}

void FramePlanner::popTarget() {
  if (targets_.empty()) return;
  sendQueued();
  targets_.pop_back();
  if (!targets_.empty())
    bindCurrent();
  else
    plan_.steps.push_back({.kind = PlanStep::kUnbind});
}

void FramePlanner::bindCurrent() {
  const PlanTarget& t = targets_.back();
  plan_.steps.push_back({.kind = PlanStep::kBind, .target = t});
  const float ux = t.design.width / static_cast<float>(t.width);
  const float uy = t.design.height / static_cast<float>(t.height);
  pixels_per_unit2_ = 1.f / (ux * uy);
  pixels_per_unit_x_ = static_cast<float>(t.width) / t.design.width;
  pixels_per_unit_y_ = static_cast<float>(t.height) / t.design.height;
}

bool FramePlanner::isOpen(unsigned picture) const {
  return std::any_of(targets_.begin(), targets_.end(),
                     [picture](const PlanTarget& t) { return t.picture == picture; });
}

void FramePlanner::clear(float r, float g, float b, float a) {
  if (targets_.empty()) return;
  // What is queued for this target would be cleared away.
  runs_.clear();
  const PlanTarget& t = targets_.back();
  dropClear(t.id);
  pending_clears_.push_back({t.id, t.picture, {r, g, b, a}});
  if (t.picture) {
    target_alpha_.cleared(t.picture, t.width, t.height, a);
    damage_.targetCleared(t.picture);
  } else if (screen_open_ && onScreen()) {
    damage_.cleared(pending_clears_.back().rgba);
  }
}

void FramePlanner::sendClear(unsigned target) {
  auto it = std::find_if(pending_clears_.begin(), pending_clears_.end(),
                         [target](const PendingClear& c) { return c.target == target; });
  if (it == pending_clears_.end()) return;
  PlanStep step{.kind = PlanStep::kClear};
  step.target.id = target;
  std::copy(it->rgba, it->rgba + 4, step.rgba);
  plan_.steps.push_back(step);
  ++clears_;
  pending_clears_.erase(it);
}

void FramePlanner::sendClearOf(unsigned picture) {
  for (const PendingClear& c : pending_clears_)
    if (c.picture == picture) return sendClear(c.target);
}

void FramePlanner::dropClear(unsigned target) {
  std::erase_if(pending_clears_, [target](const PendingClear& c) { return c.target == target; });
}

void FramePlanner::forget(unsigned picture, unsigned target) {
  target_alpha_.forget(picture);
  if (target) dropClear(target);
}

void FramePlanner::forgetContext() {
  damage_.forget();
  screen_open_ = holding_ = false;
  target_alpha_.clear();
  runs_.clear();
  targets_.clear();
  pending_clears_.clear();
}

Vertex FramePlanner::mapped(const Vertex& corner, const QuadSource& source) {
  // Quads give coordinates of the picture (v = 0 its top row); they become coordinates of the
  // image, whose rows start at the bottom for render targets.
  Vertex v = corner;
  v.u = source.u0 + corner.u * source.du;
  v.v = source.flip ? 1.f - corner.v : source.v0 + corner.v * source.dv;
  return v;
}

bool FramePlanner::outside(const Box& box) const {
  const Size design = targets_.back().design;
  return box.max_x <= 0 || box.max_y <= 0 || box.min_x >= design.width ||
         box.min_y >= design.height;
}

bool FramePlanner::admits(const Vertex corners[4], BlendFunc blend) {
  if (targets_.empty() || !corners) return false;
  const Box box = boxOf(corners);
  if (outside(box)) return false;
  // Fully transparent "over" leaves every pixel as it is.
  if (blend == blend::NORMAL && corners[0].color.a == 0 && corners[1].color.a == 0 &&
      corners[2].color.a == 0 && corners[3].color.a == 0)
    return false;
  const PlanTarget& t = targets_.back();
  if (!t.picture) return true;
  const Box pixels{box.min_x * pixels_per_unit_x_, box.min_y * pixels_per_unit_y_,
                   box.max_x * pixels_per_unit_x_, box.max_y * pixels_per_unit_y_};
  // What it changes of the picture, as the picture's texture coordinates, one texel more all
  // round: linear filtering reads the texels beside a sample.
  const auto w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  damage_.targetDrawn(t.picture, Box{(pixels.min_x - 1) / w, (pixels.min_y - 1) / h,
                                     (pixels.max_x + 1) / w, (pixels.max_y + 1) / h});
  return true;
}

FramePlanner::Queued FramePlanner::queue(const Vertex corners[4], const QuadSource& source,
                                         BlendFunc blend, const void* owner) {
  if (screen_open_ && onScreen()) {
    TrackedQuad tracked;
    for (int i = 0; i < 4; ++i) {
      tracked.corners[i] = mapped(corners[i], source);
      // In texels, which stay where they are as a page grows; a render target's damage
      // boxes are in its texture coordinates.
      if (!source.target) {
        tracked.corners[i].u *= source.texels_wide;
        tracked.corners[i].v *= source.texels_high;
      }
    }
    tracked.image = source.identity ? source.identity : source.image;
    tracked.version = source.version;
    tracked.blend = blend;
    tracked.mask = mask_;
    tracked.target = source.target;
    tracked.owner = owner;
    damage_.add(tracked);
  }
  const AlphaCover* cover = source.cover;
  if (source.target) {
    if (isOpen(source.image)) return Queued::kIntoItself;
    // A clear waiting for it must come before the picture is sampled.
    sendClearOf(source.image);
    cover = target_alpha_.cover(source.image);
  }
  const Box box = boxOf(corners);
  // "Over" keeps an opaque pixel opaque; anything else may lower a render target's alpha.
  if (targets_.back().picture && mask_.a && blend != blend::NORMAL)
    lowerAlpha(corners, source, blend, box);
  if (cover && blend == blend::NORMAL && queuePieces(corners, *cover, source, box))
    return Queued::kQueued;
  queueQuad(corners, source, blend, box, cover && cover->opaque());
  return Queued::kQueued;
}

void FramePlanner::lowerAlpha(const Vertex c[4], const QuadSource& source, BlendFunc blend,
                              const Box& box) {
  const unsigned picture = targets_.back().picture;
  auto lower = [&](const Box& b) {
    target_alpha_.lowered(picture, Box{b.min_x * pixels_per_unit_x_, b.min_y * pixels_per_unit_y_,
                                       b.max_x * pixels_per_unit_x_, b.max_y * pixels_per_unit_y_});
  };
  // A texel of alpha 0 leaves the target's alpha as it was where the destination keeps its
  // own (a bite mark's clear margin): only the pieces of the picture with something in them
  // lower it. Elsewhere, or for a quad that does not show its picture as pieces, all of it.
  const bool clear_keeps = blend.dst == blend::ONE || blend.dst == blend::ONE_MINUS_SRC_ALPHA;
  if (clear_keeps && source.cover && !source.cover->pieces().empty() &&
      pieceQuads(c, box, source.cover->pieces(), source.width, source.height, &pieces_)) {
    for (const PieceQuad& piece : pieces_) lower(piece.box);
    return;
  }
  lower(box);
}

bool FramePlanner::queuePieces(const Vertex c[4], const AlphaCover& cover, const QuadSource& source,
                               const Box& box) {
  if (cover.pieces().empty()) return false;
  // A small quad costs less drawn whole than as several.
  if (box.area() * pixels_per_unit2_ < kPiecesMinPixels) return false;
  if (!pieceQuads(c, box, cover.pieces(), source.width, source.height, &pieces_)) return false;
  for (const PieceQuad& piece : pieces_)
    if (!outside(piece.box))
      queueQuad(piece.corners, source, blend::NORMAL, piece.box, piece.opaque, true);
  return true;
}

void FramePlanner::queueQuad(const Vertex corners[4], const QuadSource& source, BlendFunc blend,
                             const Box& box, bool opaque, bool piece) {
  const PlanTarget& target = targets_.back();
  if (runs_.quads() >= kMaxQuadsPerBatch) sendQueued();

  // The states the quad may be drawn in without a change to its pixels, the cheapest first:
  // an opaque untinted picture needs no blending, an untinted one no colour multiply.
  const bool white = untinted(corners);
  DrawState states[3];
  size_t count = 0;
  const float area = box.area() * pixels_per_unit2_;
  const bool unblended = white && opaque && blend == blend::NORMAL;
  if (unblended) states[count++] = DrawState{source.image, kOpaque, false, mask_};
  if (white) states[count++] = DrawState{source.image, blend, false, mask_};
  states[count++] = DrawState{source.image, blend, true, mask_};
  // An opaque quad over the whole target hides everything queued before it; a smaller one
  // what lies under it.
  const bool upright = axisAligned(corners);
  if (unblended && upright && mask_ == ColorMask{} && box.min_x <= 0 && box.min_y <= 0 &&
      box.max_x >= target.design.width && box.max_y >= target.design.height) {
    runs_.clear();
    dropClear(target.id);
  } else if (unblended && upright && mask_ == ColorMask{} && area >= kHiderMinPixels &&
             hiders_ < kMaxHiders) {
    ++hiders_;
    runs_.hide(box, pixels_per_unit2_, kMaxQuadsPerBatch);
  }
  Vertex image[4];
  for (int i = 0; i < 4; ++i) image[i] = mapped(corners[i], source);
  const bool one_to_one =
      source.flat || (upright && mapsTexelsToPixels(image, pixels_per_unit_x_, pixels_per_unit_y_,
                                                    source.texels_wide, source.texels_high));
  size_t at = runs_.find(states, count, box, one_to_one);
  // A new run: a small opaque quad is not worth a draw call without blending of its own. The
  // opaque pieces of a picture drawn as pieces that nothing queued overlaps (what was under
  // them is cut away) go first: a picture opaque but for a few cells (bitten ones) then does
  // not part the runs under it from those over it, which join them, and the frame keeps its
  // opaque pieces unblended within the draw-call budget.
  if (at == runs_.size()) {
    const bool large = unblended && area >= kOpaqueMinPixels;
    at = large && piece && !runs_.overlapsAny(box)
             ? runs_.openFirst(states[0], box)
             : runs_.open(unblended && !large ? states[1] : states[0], box);
  }
  runs_.add(at, image, box, area, one_to_one);
}

void FramePlanner::sendQueued() {
  // Screen runs held back for the frame's damage go now: the frame is drawn whole.
  holding_ = false;
  sendRuns();
}

void FramePlanner::sendRuns() {
  hiders_ = 0;
  if (runs_.empty() || targets_.empty()) {
    runs_.clear();
    return;
  }
  sendClear(targets_.back().id);
  runs_.mergeOverBudget(draw_calls_, kDrawBudget);
  PlanStep vertices{.kind = PlanStep::kVertices};
  vertices.first = plan_.vertices.size();
  for (size_t i = 0; i < runs_.size(); ++i)
    plan_.vertices.insert(plan_.vertices.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
  vertices.count = plan_.vertices.size() - vertices.first;
  plan_.steps.push_back(vertices);
  const PlanTarget& t = targets_.back();
  const Box whole{0, 0, t.design.width, t.design.height};
  size_t first_quad = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const std::vector<Vertex>& vs = runs_[i].vertices;
    for (size_t q = 0; q + 4 <= vs.size(); q += 4)
      countFilled(runs_[i].state, areaWithin(&vs[q], whole) * pixels_per_unit2_);
    const size_t quads = runs_[i].quads();
    plan_.steps.push_back(
        {.kind = PlanStep::kDraw, .state = runs_[i].state, .first = first_quad, .count = quads});
    first_quad += quads;
    quads_ += static_cast<int>(quads);
    ++draw_calls_;
  }
  runs_.clear();
}

void FramePlanner::countFilled(const DrawState& state, double pixels) {
  pixels_ += pixels;
  if (state.blend != BlendFunc{blend::ONE, blend::ZERO}) blended_pixels_ += pixels;
}

void FramePlanner::sendDamaged(const std::vector<DamageTracker::PixelBox>& boxes) {
  hiders_ = 0;
  const PlanTarget& t = targets_.back();
  // The screen's waiting clear is made in each box, under its scissor.
  float rgba[4];
  bool clearing = false;
  for (const PendingClear& c : pending_clears_)
    if (c.target == t.id) std::copy(c.rgba, c.rgba + 4, rgba), clearing = true;
  dropClear(t.id);
  // The runs are those of the whole frame, so each quad keeps its vertices and state.
  runs_.mergeOverBudget(draw_calls_, kDrawBudget);
  const float ux = 1 / pixels_per_unit_x_, uy = 1 / pixels_per_unit_y_;
  auto design = [ux, uy](const DamageTracker::PixelBox& p) {
    return Box{static_cast<float>(p.x0) * ux, static_cast<float>(p.y0) * uy,
               static_cast<float>(p.x1) * ux, static_cast<float>(p.y1) * uy};
  };
  auto overlapping = [this](size_t run, const Box& box) {
    const std::vector<Vertex>& vs = runs_[run].vertices;
    size_t n = 0;
    for (size_t q = 0; q + 4 <= vs.size(); q += 4) n += boxOf(&vs[q]).overlaps(box) ? 1 : 0;
    return n;
  };
  // A pass per box where their draw calls stay within the budget, else one pass under the
  // box around them all.
  DamageTracker::PixelBox around = boxes.front();
  size_t calls = 0, quads = 0;
  for (const DamageTracker::PixelBox& b : boxes) {
    around = {std::min(around.x0, b.x0), std::min(around.y0, b.y0), std::max(around.x1, b.x1),
              std::max(around.y1, b.y1)};
    for (size_t r = 0; r < runs_.size(); ++r)
      if (const size_t n = overlapping(r, design(b))) ++calls, quads += n;
  }
  const bool one_pass = boxes.size() > 1 && (draw_calls_ + static_cast<int>(calls) > kDrawBudget ||
                                             quads > kMaxQuadsPerBatch);
  const DamageTracker::PixelBox* passes = one_pass ? &around : boxes.data();
  const size_t pass_count = one_pass ? 1 : boxes.size();

  PlanStep vertices{.kind = PlanStep::kVertices};
  vertices.first = plan_.vertices.size();
  pass_draws_.clear();
  size_t next_quad = 0;
  for (size_t p = 0; p < pass_count; ++p) {
    const Box clip = design(passes[p]);
    for (size_t r = 0; r < runs_.size(); ++r) {
      const std::vector<Vertex>& vs = runs_[r].vertices;
      const size_t first = next_quad;
      for (size_t q = 0; q + 4 <= vs.size(); q += 4) {
        if (!boxOf(&vs[q]).overlaps(clip)) continue;
        plan_.vertices.insert(plan_.vertices.end(), vs.begin() + static_cast<ptrdiff_t>(q),
                              vs.begin() + static_cast<ptrdiff_t>(q) + 4);
        countFilled(runs_[r].state, areaWithin(&vs[q], clip) * pixels_per_unit2_);
        ++next_quad;
      }
      if (next_quad > first) pass_draws_.push_back({runs_[r].state, first, next_quad - first, p});
    }
  }
  vertices.count = plan_.vertices.size() - vertices.first;
  if (vertices.count) plan_.steps.push_back(vertices);
  size_t d = 0;
  for (size_t p = 0; p < pass_count; ++p) {
    const DamageTracker::PixelBox& b = passes[p];
    PlanStep scissor{.kind = PlanStep::kScissor};
    scissor.scissor[0] = b.x0, scissor.scissor[1] = b.y0;
    scissor.scissor[2] = b.x1 - b.x0, scissor.scissor[3] = b.y1 - b.y0;
    plan_.steps.push_back(scissor);
    if (clearing) {
      PlanStep clear{.kind = PlanStep::kClear};
      clear.target.id = t.id;
      std::copy(rgba, rgba + 4, clear.rgba);
      plan_.steps.push_back(clear);
      ++clears_;
    }
    for (; d < pass_draws_.size() && pass_draws_[d].pass == p; ++d) {
      const PassDraw& draw = pass_draws_[d];
      plan_.steps.push_back(
          {.kind = PlanStep::kDraw, .state = draw.state, .first = draw.first, .count = draw.count});
      quads_ += static_cast<int>(draw.count);
      ++draw_calls_;
    }
  }
  plan_.steps.push_back({.kind = PlanStep::kScissor});
  runs_.clear();
}

void FramePlanner::flush() {
  sendQueued();
  if (!targets_.empty()) sendClear(targets_.back().id);
}

}  // namespace engine
