#include "engine/render/run_list.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/quad_cuts.h"

namespace engine {

namespace {

// A run is looked for among the last few only: the search is per quad.
constexpr size_t kLookBack = 8;

constexpr BlendFunc kOpaque{blend::ONE, blend::ZERO};

// The state that draws the quads of two runs with the pixels each gives, when there is one,
// and what it costs their pixels: an unblended run of opaque pictures may be blended, a run
// sampling texel centres only may filter linearly, an untinted (white) run may be multiplied
// by its colour. Blending costs a pixel about three times what linear filtering does, the
// multiply a third of it.
bool joinRuns(const RunList::Run& a, const RunList::Run& b, DrawState* joined, float* cost) {
  if (a.state.image != b.state.image || !(a.state.mask == b.state.mask)) return false;
  *joined = a.state;
  joined->tinted = a.state.tinted || b.state.tinted;
  joined->nearest = a.state.nearest && b.state.nearest;
  if (a.state.blend != b.state.blend) {
    const bool opaque_and_over = (a.state.blend == kOpaque && b.state.blend == blend::NORMAL) ||
                                 (b.state.blend == kOpaque && a.state.blend == blend::NORMAL);
    if (!opaque_and_over) return false;
    joined->blend = blend::NORMAL;
  }
  *cost = 0;
  for (const RunList::Run* r : {&a, &b}) {
    if (r->state.blend != joined->blend) *cost += 3 * r->pixels;
    if (r->state.nearest != joined->nearest) *cost += r->pixels;
    if (r->state.tinted != joined->tinted) *cost += r->pixels / 3;
  }
  return true;
}

}  // namespace

bool RunList::Run::overlaps(const Box& box) const {
  if (!bounds.overlaps(box)) return false;
  // Past kBoxes quads only the run's bounds are known.
  if (boxes.size() > kBoxes) return true;
  return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.overlaps(box); });
}

size_t RunList::find(const DrawState* states, size_t count, const Box& box, bool one_to_one) const {
  // The quad may join any run that nothing queued after it overlaps; of those, the one of its
  // cheapest state. Boxes that only touch share no pixel: a pixel centre on an edge they
  // share goes to one side only, and snapping to the rasteriser's grid keeps their order.
  // The quad does not turn a run that samples nearest to linear filtering: it starts a run
  // of its own, which the budget may merge again (mergeOverBudget).
  const size_t oldest = count_ > kLookBack ? count_ - kLookBack : 0;
  // Ranked by state, then by filter: a quad that maps one to one keeps looking past a linear
  // run for a nearest one of the same state.
  size_t best = count_, best_rank = 2 * count;
  for (size_t i = count_; i > oldest; --i) {
    const Run& run = runs_[i - 1];
    DrawState linear = run.state;
    linear.nearest = false;
    if (one_to_one || !run.state.nearest)
      for (size_t k = 0; k < count; ++k)
        if (linear == states[k]) {
          const size_t rank = 2 * k + (one_to_one && !run.state.nearest ? 1 : 0);
          if (rank < best_rank) best = i - 1, best_rank = rank;
          break;
        }
    if (best_rank == 0 || run.overlaps(box)) break;
  }
  return best;
}

size_t RunList::open(const DrawState& state, const Box& box) {
  if (count_ == runs_.size()) runs_.emplace_back();
  Run& run = runs_[count_];
  run.state = state;
  run.state.nearest = true;
  run.bounds = box;
  run.boxes.clear();
  run.pixels = 0;
  run.vertices.clear();
  return count_++;
}

size_t RunList::openFirst(const DrawState& state, const Box& box) {
  const size_t at = open(state, box);
  // The runs after it move up, each keeping its storage.
  std::rotate(runs_.begin(), runs_.begin() + static_cast<ptrdiff_t>(at),
              runs_.begin() + static_cast<ptrdiff_t>(at) + 1);
  return 0;
}

bool RunList::overlapsAny(const Box& box) const {
  return std::any_of(runs_.begin(), runs_.begin() + static_cast<ptrdiff_t>(count_),
                     [&](const Run& run) { return run.overlaps(box); });
}

void RunList::add(size_t at, const Vertex corners[4], const Box& box, float pixels,
                  bool one_to_one) {
  Run& run = runs_[at];
  run.bounds = Box{std::min(run.bounds.min_x, box.min_x), std::min(run.bounds.min_y, box.min_y),
                   std::max(run.bounds.max_x, box.max_x), std::max(run.bounds.max_y, box.max_y)};
  if (run.boxes.size() <= Run::kBoxes) run.boxes.push_back(box);
  run.pixels += pixels;
  run.vertices.insert(run.vertices.end(), corners, corners + 4);
  // A run samples with nearest filtering while every quad in it maps texels to pixels one to
  // one.
  run.state.nearest = run.state.nearest && one_to_one;
  ++quads_;
}

void RunList::hide(const Box& box, float pixels_per_unit2, size_t max_quads) {
  for (size_t r = 0; r < count_; ++r) {
    Run& run = runs_[r];
    // Only where texels map to pixels one to one: a linearly filtered quad cut elsewhere
    // samples a shade apart here and there (its triangles' interpolation rounds otherwise),
    // and its pixels must not depend on what lies over it, or a partly redrawn frame would
    // differ from the whole one.
    if (!run.state.nearest || !run.bounds.overlaps(box)) continue;
    std::vector<Vertex>& vs = run.vertices;
    bool cut_any = false;
    for (size_t q = 0; q + 4 <= vs.size();) {
      const Vertex* c = &vs[q];
      const Box qb = boxOf(c);
      // Each cut adds at most three quads, which a batch must still number.
      if (!qb.overlaps(box) || !axisAligned(c) || c[0].x == c[1].x || c[0].y == c[2].y ||
          !oneColour(c) || quads_ + 3 >= max_quads) {
        q += 4;
        continue;
      }
      const Box hidden{std::max(qb.min_x, box.min_x), std::max(qb.min_y, box.min_y),
                       std::min(qb.max_x, box.max_x), std::min(qb.max_y, box.max_y)};
      Box parts[4];
      const size_t n = partsAround(qb, hidden, parts);
      Vertex cut[16];
      for (size_t i = 0; i < n; ++i) {
        const Box& b = parts[i];
        cut[i * 4 + 0] = pointOf(c, b.min_x, b.min_y);
        cut[i * 4 + 1] = pointOf(c, b.max_x, b.min_y);
        cut[i * 4 + 2] = pointOf(c, b.min_x, b.max_y);
        cut[i * 4 + 3] = pointOf(c, b.max_x, b.max_y);
      }
      run.pixels -= hidden.area() * pixels_per_unit2;
      // The parts keep the quad's place: painter's order matters where they overlap others.
      const auto at = vs.begin() + static_cast<ptrdiff_t>(q);
      vs.erase(at, at + 4);
      vs.insert(vs.begin() + static_cast<ptrdiff_t>(q), cut, cut + n * 4);
      quads_ = quads_ + n - 1;
      q += n * 4;
      cut_any = true;
    }
    if (!cut_any) continue;
    run.boxes.clear();
    for (size_t q = 0; q + 4 <= vs.size() && run.boxes.size() <= Run::kBoxes; q += 4)
      run.boxes.push_back(boxOf(&vs[q]));
  }
}

bool RunList::apart(const Run& a, const Run& b) {
  if (!a.bounds.overlaps(b.bounds)) return true;
  // Every quad's box from its corners: only frames over the budget ask, for a few pairs.
  for (size_t i = 0; i + 4 <= a.vertices.size(); i += 4) {
    const Box qa = boxOf(&a.vertices[i]);
    if (!qa.overlaps(b.bounds)) continue;
    for (size_t j = 0; j + 4 <= b.vertices.size(); j += 4)
      if (qa.overlaps(boxOf(&b.vertices[j]))) return false;
  }
  return true;
}

bool RunList::mayMeet(size_t i, size_t j, bool* at_first) const {
  // The later run may move back past runs it shares no pixel with, or the earlier one forward.
  auto passes = [&](size_t moving) {
    for (size_t k = i + 1; k < j; ++k)
      if (!apart(runs_[moving], runs_[k])) return false;
    return true;
  };
  if (passes(j)) return *at_first = true;
  *at_first = false;
  return passes(i);
}

void RunList::mergeOverBudget(int calls_before, int budget) {
  // Blending a large picture costs less than a draw call more than the frame would want:
  // over the budget, two runs of one image are drawn as one where their pixels stay the same
  // (joinRuns), and where the runs between them share no pixel with one of them (which moves
  // beside the other); each time the pair whose pixels lose least.
  while (count_ > 1 && calls_before + static_cast<int>(count_) > budget) {
    size_t pick = count_, pick_with = count_;
    bool pick_at_first = true;
    float pick_cost = 0;
    DrawState pick_state{};
    for (size_t i = 0; i + 1 < count_; ++i)
      for (size_t j = i + 1; j < count_; ++j) {
        DrawState joined;
        float cost = 0;
        bool at_first = true;
        if (!joinRuns(runs_[i], runs_[j], &joined, &cost)) continue;
        if (pick != count_ && cost >= pick_cost) continue;
        if (!mayMeet(i, j, &at_first)) continue;
        pick = i, pick_with = j, pick_cost = cost, pick_state = joined, pick_at_first = at_first;
      }
    if (pick == count_) return;
    Run& into = runs_[pick];
    into.vertices.insert(into.vertices.end(), runs_[pick_with].vertices.begin(),
                         runs_[pick_with].vertices.end());
    into.state = pick_state;
    into.pixels += runs_[pick_with].pixels;
    into.bounds = Box{std::min(into.bounds.min_x, runs_[pick_with].bounds.min_x),
                      std::min(into.bounds.min_y, runs_[pick_with].bounds.min_y),
                      std::max(into.bounds.max_x, runs_[pick_with].bounds.max_x),
                      std::max(into.bounds.max_y, runs_[pick_with].bounds.max_y)};
    for (const Box& b : runs_[pick_with].boxes)
      if (into.boxes.size() <= Run::kBoxes) into.boxes.push_back(b);
    // The merged run takes the place of the one that stays (the later one's when the earlier
    // moved forward); the others keep their order and their storage.
    const auto first = runs_.begin();
    if (pick_at_first) {
      std::rotate(first + static_cast<ptrdiff_t>(pick_with),
                  first + static_cast<ptrdiff_t>(pick_with) + 1,
                  first + static_cast<ptrdiff_t>(count_));
    } else {
      std::swap(runs_[pick], runs_[pick_with]);
      std::rotate(first + static_cast<ptrdiff_t>(pick), first + static_cast<ptrdiff_t>(pick) + 1,
                  first + static_cast<ptrdiff_t>(count_));
    }
    --count_;
  }
}

}  // namespace engine
