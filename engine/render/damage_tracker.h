#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/quad_geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// A quad of the screen as the tracker compares it: everything that decides its pixels.
struct TrackedQuad {
  Vertex corners[4];  // design units of the screen; u, v in the image sampled
  uintptr_t image = 0;
  unsigned version = 0;  // of the image's pixels
  BlendFunc blend{blend::ONE, blend::ZERO};
  ColorMask mask;
  // The image is a render target's picture, whose own changes show through the quad.
  bool target = false;
  // What handed it over (the node), which pairs it with its quad of the last frame; quads of
  // one owner pair in their order. Null pairs by order among the quads without one.
  const void* owner = nullptr;
};

// Where a frame of the screen differs from the last one: each frame's quads are compared with
// the last frame's, paired by their owner, and a quad that differs in anything drawn (corners,
// texture coordinates, colour, blend, mask, image and its version), that appears, disappears
// or comes after an overlapping quad it came before, damages its old and its new box. What was
// drawn into a render target since the last frame damages, through each unchanged quad that shows
// the target, only the part of the quad that shows it. Nothing is missed by construction: any
// change of a node reaches its quads. Damage is kept as a few disjoint boxes of whole pixels
// (boxes that overlap are merged, and so are the closest ones past kMaxBoxes), or the whole
// frame past a share of its pixels (kWholeShare unless set).
//
// Frames whose quads are all as they were cost one comparison per quad; nothing allocates
// once the vectors have grown to the frame's size.
class DamageTracker {
 public:
  static constexpr size_t kMaxBoxes = 4;
  // Past this share of the frame's pixels the frame is redrawn whole by default: the boxes'
  // draws then cost about what the whole frame's do (renderer_bench, BM_DamagedShare: one
  // box of 90 % costs 7 % less than the whole frame, of 100 % 7 % more).
  static constexpr float kWholeShare = 0.85f;
  // Another share (for measuring where it pays); past 1 the size of the damage alone never
  // draws whole.
  void setWholeShare(float share) { whole_share_ = share; }

  // A box of whole pixels of the screen, y up, min inclusive, max exclusive.
  struct PixelBox {
    int x0, y0, x1, y1;
    long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelBox& o) const {
      return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    constexpr bool operator==(const PixelBox&) const = default;
  };
  struct Damage {
    bool whole = false;
    std::vector<PixelBox> boxes;  // when not whole: disjoint, at most kMaxBoxes
    bool none() const { return !whole && boxes.empty(); }
  };

  // A screen frame of pixels_w x pixels_h stretched over `design` starts.
  void beginFrame(int pixels_w, int pixels_h, Size design);
  // The screen is cleared to straight RGBA (a change of colour changes the whole frame).
  void cleared(const float rgba[4]);
  // The next quad of the frame, in painter's order.
  void add(const TrackedQuad& quad);
  // Ends the frame: where it differs from the last frame ended. Then the frame is the last.
  const Damage& endFrame();
  // Where the pixels of a buffer shown `age` frames ago (1: the last frame shown) differ from
  // this frame's: this frame's damage and that of the frames shown between. Whole for an age
  // not known (0, or older than the frames kept).
  void sinceFrames(int age, Damage* out) const;
  // The frame just ended was drawn and shown: buffers shown after it count it in their age.
  void shown();

  // The picture `image` of a render target was drawn into over `uv`, a box of its texture
  // coordinates; or cleared, every pixel. Kept until the next screen frame ends.
  void targetDrawn(uintptr_t image, const Box& uv);
  void targetCleared(uintptr_t image);

  // What the last frame was is not known any more (a lost context, another surface): the
  // next frame is damaged whole.
  void forget();

 private:
  struct Key {
    const void* owner;
    unsigned index;  // among the frame's quads of that owner
    auto operator<=>(const Key&) const = default;
  };
  struct TargetDamage {
    uintptr_t image;
    bool whole;
    Box uv;
  };
  struct Frame {
    std::vector<TrackedQuad> quads;
    std::vector<Key> keys;
    float rgba[4] = {-1, -1, -1, -1};
    int pixels_w = 0, pixels_h = 0;
    Size design;
  };

  void compare();
  void compareInOrder();
  void comparePaired();
  // This frame's quad `n`, the last frame's `was`, comes after a quad it overlaps that came
  // after it.
  bool overtaken(size_t n, size_t was) const;
  void damageQuad(const TrackedQuad& q);
  void damageBox(const Box& design_box);
  // The part of `q` that shows what changed in its target, when its target changed.
  void damageThroughTarget(const TrackedQuad& q);
  void addBox(PixelBox b, std::vector<PixelBox>* boxes) const;
  void finish(Damage* damage) const;

  Frame now_, last_;
  long frame_pixels_ = 0;  // of this frame
  float whole_share_ = kWholeShare;
  bool known_ = false;  // last_ is what the screen showed
  Damage damage_;
  std::vector<TargetDamage> targets_;
  // The damage of the frames before this one, newest first.
  static constexpr size_t kHistory = 3;
  Damage history_[kHistory];
  size_t history_count_ = 0;
  std::vector<std::pair<Key, size_t>> old_order_, new_order_;
  std::vector<size_t> paired_;  // per quad of this frame, its quad of the last, or kNone
  static constexpr size_t kNone = ~size_t{0};
};

}  // namespace engine
