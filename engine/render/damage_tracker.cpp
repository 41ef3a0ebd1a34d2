#include "engine/render/damage_tracker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
  return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

bool sameQuad(const TrackedQuad& a, const TrackedQuad& b) {
  for (int i = 0; i < 4; ++i)
    if (!sameVertex(a.corners[i], b.corners[i])) return false;
  return a.image == b.image && a.version == b.version && a.blend == b.blend && a.mask == b.mask &&
         a.target == b.target;
}

DamageTracker::PixelBox joined(const DamageTracker::PixelBox& a, const DamageTracker::PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Two boxes are drawn as one where they overlap (the boxes of a frame must not) or where the
// box around both is not much larger than the two: one box costs fewer draw calls.
bool worthJoining(const DamageTracker::PixelBox& a, const DamageTracker::PixelBox& b) {
  return a.overlaps(b) || joined(a, b).area() * 4 <= (a.area() + b.area()) * 5;
}

}  // namespace

void DamageTracker::beginFrame(int pixels_w, int pixels_h, Size design) {
  now_.quads.clear();
  now_.keys.clear();
  std::fill(now_.rgba, now_.rgba + 4, -1.f);
  now_.pixels_w = pixels_w, now_.pixels_h = pixels_h;
  now_.design = design;
  frame_pixels_ = static_cast<long>(pixels_w) * pixels_h;
}

void DamageTracker::cleared(const float rgba[4]) { std::copy(rgba, rgba + 4, now_.rgba); }

void DamageTracker::add(const TrackedQuad& quad) {
  const bool same_owner = !now_.quads.empty() && now_.quads.back().owner == quad.owner;
  now_.keys.push_back({quad.owner, same_owner ? now_.keys.back().index + 1 : 0});
  now_.quads.push_back(quad);
}

const DamageTracker::Damage& DamageTracker::endFrame() {
  damage_.whole = false;
  damage_.boxes.clear();
  const bool same_frame = known_ && now_.pixels_w == last_.pixels_w &&
                          now_.pixels_h == last_.pixels_h && now_.design == last_.design &&
                          std::equal(now_.rgba, now_.rgba + 4, last_.rgba);
  if (same_frame)
    compare();
  else
    damage_.whole = true;
  finish(&damage_);
  targets_.clear();
  std::swap(now_, last_);
  known_ = true;
  return damage_;
}

void DamageTracker::compare() {
  if (now_.keys == last_.keys)
    compareInOrder();
  else
    comparePaired();
}

void DamageTracker::compareInOrder() {
  for (size_t i = 0; i < now_.quads.size(); ++i) {
    const TrackedQuad& q = now_.quads[i];
    if (!sameQuad(q, last_.quads[i])) {
      damageQuad(last_.quads[i]);
      damageQuad(q);
    } else if (q.target) {
      damageThroughTarget(q);
    }
  }
}

void DamageTracker::comparePaired() {
  // Quads pair by owner, the n-th of an owner with its n-th of the last frame.
  auto order = [](const Frame& f, std::vector<std::pair<Key, size_t>>* out) {
    out->clear();
    for (size_t i = 0; i < f.keys.size(); ++i) out->push_back({f.keys[i], i});
    std::sort(out->begin(), out->end());
  };
  order(last_, &old_order_);
  order(now_, &new_order_);
  paired_.assign(now_.quads.size(), kNone);
  size_t i = 0, j = 0;
  while (i < new_order_.size() || j < old_order_.size()) {
    if (j == old_order_.size() ||
        (i < new_order_.size() && new_order_[i].first < old_order_[j].first)) {
      ++i;  // appears: damaged below
    } else if (i == new_order_.size() || old_order_[j].first < new_order_[i].first) {
      damageQuad(last_.quads[old_order_[j].second]);  // gone
      ++j;
    } else {
      paired_[new_order_[i].second] = old_order_[j].second;
      ++i, ++j;
    }
  }
  // A quad now drawn after one it was drawn before, and overlapping it, is damaged: every
  // pair that swapped where it shows has one such quad, and its box holds their overlap.
  // Only frames whose order changed look further than the latest of the last frame's order
  // so far.
  size_t latest = 0;
  bool any = false;
  for (size_t n = 0; n < now_.quads.size(); ++n) {
    const TrackedQuad& q = now_.quads[n];
    const size_t was = paired_[n];
    if (was == kNone) {
      damageQuad(q);
      continue;
    }
    if (!sameQuad(q, last_.quads[was]) || (any && was < latest && overtaken(n, was))) {
      damageQuad(last_.quads[was]);
      damageQuad(q);
    } else if (q.target) {
      damageThroughTarget(q);
    }
    if (!any || was > latest) latest = was, any = true;
  }
}

bool DamageTracker::overtaken(size_t n, size_t was) const {
  const Box box = boxOf(now_.quads[n].corners);
  for (size_t m = 0; m < n; ++m)
    if (paired_[m] != kNone && paired_[m] > was && boxOf(now_.quads[m].corners).overlaps(box))
      return true;
  return false;
}

void DamageTracker::damageQuad(const TrackedQuad& q) { damageBox(boxOf(q.corners)); }

void DamageTracker::damageBox(const Box& b) {
  if (damage_.whole || now_.design.width <= 0 || now_.design.height <= 0) return;
  const float sx = static_cast<float>(now_.pixels_w) / now_.design.width;
  const float sy = static_cast<float>(now_.pixels_h) / now_.design.height;
  auto lo = [](float v, int limit) {
    return static_cast<int>(std::clamp(std::floor(v), 0.f, static_cast<float>(limit)));
  };
  auto hi = [](float v, int limit) {
    return static_cast<int>(std::clamp(std::ceil(v), 0.f, static_cast<float>(limit)));
  };
  const PixelBox p{lo(b.min_x * sx, now_.pixels_w), lo(b.min_y * sy, now_.pixels_h),
                   hi(b.max_x * sx, now_.pixels_w), hi(b.max_y * sy, now_.pixels_h)};
  if (p.x0 >= p.x1 || p.y0 >= p.y1) return;
  addBox(p, &damage_.boxes);
  // Many changes far apart: capped as they come (and found whole early), so that a frame in
  // which everything moves costs no more than one box per quad.
  if (damage_.boxes.size() > 2 * kMaxBoxes) finish(&damage_);
}

void DamageTracker::damageThroughTarget(const TrackedQuad& q) {
  auto t = std::find_if(targets_.begin(), targets_.end(),
                        [&q](const TargetDamage& d) { return d.image == q.image; });
  if (t == targets_.end()) return;
  const Vertex* c = q.corners;
  if (t->whole || !texturedAlongEdges(c) || c[0].u == c[1].u || c[0].v == c[2].v)
    return damageQuad(q);
  // The quad maps its texture coordinates to the screen along its edges: the changed box of
  // the target, within what the quad shows, goes through that map.
  const float u_lo = std::max(t->uv.min_x, std::min(c[0].u, c[1].u));
  const float u_hi = std::min(t->uv.max_x, std::max(c[0].u, c[1].u));
  const float v_lo = std::max(t->uv.min_y, std::min(c[0].v, c[2].v));
  const float v_hi = std::min(t->uv.max_y, std::max(c[0].v, c[2].v));
  if (u_lo >= u_hi || v_lo >= v_hi) return;
  auto at = [c](float u, float v) {
    const float s = (u - c[0].u) / (c[1].u - c[0].u), r = (v - c[0].v) / (c[2].v - c[0].v);
    return Vec2(c[0].x + s * (c[1].x - c[0].x) + r * (c[2].x - c[0].x),
                c[0].y + s * (c[1].y - c[0].y) + r * (c[2].y - c[0].y));
  };
  const Vec2 p[4] = {at(u_lo, v_lo), at(u_hi, v_lo), at(u_lo, v_hi), at(u_hi, v_hi)};
  Box b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& v : p) {
    b.min_x = std::min(b.min_x, v.x), b.max_x = std::max(b.max_x, v.x);
    b.min_y = std::min(b.min_y, v.y), b.max_y = std::max(b.max_y, v.y);
  }
  damageBox(b);
}

void DamageTracker::addBox(PixelBox b, std::vector<PixelBox>* boxes) const {
  for (size_t i = 0; i < boxes->size();) {
    if (worthJoining((*boxes)[i], b)) {
      b = joined((*boxes)[i], b);
      boxes->erase(boxes->begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;  // the larger box may now join one passed over
    } else {
      ++i;
    }
  }
  boxes->push_back(b);
}

void DamageTracker::finish(Damage* d) const {
  if (d->whole) {
    d->boxes.clear();
    return;
  }
  auto& boxes = d->boxes;
  while (boxes.size() > kMaxBoxes) {
    // The pair whose box around both adds the fewest pixels goes first.
    size_t a = 0, b = 1;
    long least = -1;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t k = i + 1; k < boxes.size(); ++k) {
        const long added = joined(boxes[i], boxes[k]).area() - boxes[i].area() - boxes[k].area();
        if (least < 0 || added < least) least = added, a = i, b = k;
      }
    const PixelBox both = joined(boxes[a], boxes[b]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(a));
    addBox(both, &boxes);
  }
  long area = 0;
  for (const PixelBox& b : boxes) area += b.area();
  if (static_cast<float>(area) > whole_share_ * static_cast<float>(frame_pixels_)) {
    d->whole = true;
    boxes.clear();
  }
}

void DamageTracker::sinceFrames(int age, Damage* out) const {
  Damage& d = *out;
  d.boxes.clear();
  d.whole = age <= 0 || static_cast<size_t>(age - 1) > history_count_;
  if (d.whole) return;
  d.whole = damage_.whole;
  d.boxes.assign(damage_.boxes.begin(), damage_.boxes.end());
  for (size_t k = 0; k + 1 < static_cast<size_t>(age) && !d.whole; ++k) {
    if (history_[k].whole) d.whole = true;
    for (const PixelBox& b : history_[k].boxes) addBox(b, &d.boxes);
  }
  finish(&d);
}

void DamageTracker::shown() {
  std::rotate(history_, history_ + kHistory - 1, history_ + kHistory);
  history_[0].whole = damage_.whole;
  history_[0].boxes.assign(damage_.boxes.begin(), damage_.boxes.end());
  history_count_ = std::min(history_count_ + 1, kHistory);
}

void DamageTracker::targetDrawn(uintptr_t image, const Box& uv) {
  for (TargetDamage& t : targets_)
    if (t.image == image) {
      t.uv = Box{std::min(t.uv.min_x, uv.min_x), std::min(t.uv.min_y, uv.min_y),
                 std::max(t.uv.max_x, uv.max_x), std::max(t.uv.max_y, uv.max_y)};
      return;
    }
  targets_.push_back({image, false, uv});
}

void DamageTracker::targetCleared(uintptr_t image) {
  for (TargetDamage& t : targets_)
    if (t.image == image) {
      t.whole = true;
      return;
    }
  targets_.push_back({image, true, Box{0, 0, 1, 1}});
}

void DamageTracker::forget() {
  known_ = false;
  history_count_ = 0;
  targets_.clear();
}

}  // namespace engine
