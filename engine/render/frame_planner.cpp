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
  targets_.clear();
}

void FramePlanner::endFrame() {
  flush();
  draw_calls_last_frame_ = draw_calls_;
  quads_last_frame_ = quads_;
}

void FramePlanner::pushTarget(const PlanTarget& target) {
  sendQueued();
  targets_.push_back(target);
  bindCurrent();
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
  if (t.picture) target_alpha_.cleared(t.picture, t.width, t.height, a);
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
  target_alpha_.clear();
  runs_.clear();
  targets_.clear();
  pending_clears_.clear();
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
  // "Over" keeps an opaque pixel opaque; anything else may lower a render target's alpha.
  const PlanTarget& t = targets_.back();
  if (t.picture && mask_.a && blend != blend::NORMAL)
    target_alpha_.lowered(t.picture,
                          Box{box.min_x * pixels_per_unit_x_, box.min_y * pixels_per_unit_y_,
                              box.max_x * pixels_per_unit_x_, box.max_y * pixels_per_unit_y_});
  return true;
}

FramePlanner::Queued FramePlanner::queue(const Vertex corners[4], const QuadSource& source,
                                         BlendFunc blend) {
  const AlphaCover* cover = source.cover;
  if (source.target) {
    if (isOpen(source.image)) return Queued::kIntoItself;
    // A clear waiting for it must come before the picture is sampled.
    sendClearOf(source.image);
    cover = target_alpha_.cover(source.image);
  }
  const Box box = boxOf(corners);
  if (cover && blend == blend::NORMAL && queuePieces(corners, *cover, source, box))
    return Queued::kQueued;
  queueQuad(corners, source, blend, box, cover && cover->opaque());
  return Queued::kQueued;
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
  Vertex mapped[4];
  for (int i = 0; i < 4; ++i) {
    mapped[i] = corners[i];
    // Quads give coordinates of the picture (v = 0 its top row); they become coordinates of
    // the image, whose rows start at the bottom for render targets.
    mapped[i].u = source.u0 + corners[i].u * source.du;
    mapped[i].v = source.flip ? 1.f - corners[i].v : source.v0 + corners[i].v * source.dv;
  }
  const bool one_to_one =
      source.flat || (upright && mapsTexelsToPixels(mapped, pixels_per_unit_x_, pixels_per_unit_y_,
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
  runs_.add(at, mapped, box, area, one_to_one);
}

void FramePlanner::sendQueued() {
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
  size_t first_quad = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const size_t quads = runs_[i].quads();
    plan_.steps.push_back(
        {.kind = PlanStep::kDraw, .state = runs_[i].state, .first = first_quad, .count = quads});
    first_quad += quads;
    quads_ += static_cast<int>(quads);
    ++draw_calls_;
  }
  runs_.clear();
}

void FramePlanner::flush() {
  sendQueued();
  if (!targets_.empty()) sendClear(targets_.back().id);
}

}  // namespace engine
