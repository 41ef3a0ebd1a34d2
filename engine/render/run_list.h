#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/quad_geometry.h"

namespace engine {

// The quads queued for the current target, in runs: each run is one draw call, its quads
// drawn in the order they came. A quad joins an earlier run only where nothing queued after
// that run overlaps it, so painter's order still holds wherever quads overlap. Runs keep their
// storage from batch to batch (only the first size() are in use).
class RunList {
 public:
  struct Run {
    // The boxes of its first kBoxes quads are kept, so that a quad beside them but inside
    // the run's bounds may still join an earlier run.
    static constexpr size_t kBoxes = 64;
    DrawState state;
    Box bounds;
    std::vector<Box> boxes;
    float pixels = 0;  // filled by its quads
    std::vector<Vertex> vertices;
    bool overlaps(const Box& box) const;
    size_t quads() const { return vertices.size() / 4; }
  };

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  size_t quads() const { return quads_; }
  const Run& operator[](size_t i) const { return runs_[i]; }

  // The run that a quad drawn in any of `states` (the cheapest first), covering `box`, may
  // join; size() when it needs a new one. A quad that maps texels to pixels one to one
  // (`one_to_one`) prefers a run that samples nearest; any other never joins one.
  size_t find(const DrawState* states, size_t count, const Box& box, bool one_to_one) const;
  // Starts a run in `state`, sampling nearest until a quad of it does not map one to one;
  // returns its index.
  size_t open(const DrawState& state, const Box& box);
  // Starts a run as open() does, before every other: for a quad that no queued quad overlaps,
  // whose place in painter's order is then free. Returns 0.
  size_t openFirst(const DrawState& state, const Box& box);
  // Whether any queued quad may overlap `box`.
  bool overlapsAny(const Box& box) const;
  // Adds a quad to run `at`: its corners, box, and the pixels it fills.
  void add(size_t at, const Vertex corners[4], const Box& box, float pixels, bool one_to_one);
  // An opaque quad covering `box` is about to be queued: what it hides of the quads queued so
  // far is cut out of them (axis-aligned ones of one colour), wholly hidden ones go. The list
  // never grows past max_quads quads.
  void hide(const Box& box, float pixels_per_unit2, size_t max_quads);
  // While more than one run is left and `calls_before` draw calls plus one per run would go
  // over `budget`, joins the pair of one image whose pixels lose least, of those that may be
  // drawn one after the other (neighbours, or runs whose runs between share no pixel with one
  // of them).
  void mergeOverBudget(int calls_before, int budget);
  void clear() { count_ = quads_ = 0; }

 private:
  // Whether no quad of `a` overlaps a quad of `b`.
  static bool apart(const Run& a, const Run& b);
  // Whether runs i < j may be drawn one after the other: the later one moved back beside the
  // earlier one (`at_first`), or the earlier one forward beside the later one.
  bool mayMeet(size_t i, size_t j, bool* at_first) const;

  std::vector<Run> runs_;
  size_t count_ = 0;
  size_t quads_ = 0;
};

}  // namespace engine
