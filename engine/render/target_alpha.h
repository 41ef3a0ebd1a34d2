#pragma once

#include <unordered_map>
#include <vector>

#include "engine/assets/alpha_cover.h"
#include "engine/render/quad_geometry.h"

namespace engine {

// What is known of the alpha of render targets' pictures, kept as their clears and quads are
// queued, so that a picture drawn elsewhere is drawn as the pieces a picture from a file would
// be: per cell of AlphaCover's grid, opaque where every pixel was cleared or drawn fully
// opaque since, unknown (partial) elsewhere. Only "over" keeps an opaque pixel opaque; any
// other blend may lower alpha where it lands.
class TargetAlpha {
 public:
  // The picture `picture` (width x height pixels) was cleared to `alpha`.
  void cleared(unsigned picture, int width, int height, float alpha);
  // A quad that may lower alpha lands on `pixels`, a box in the picture's pixels, y up.
  // Nothing is recorded for a picture never cleared: nothing is known of it anyway.
  void lowered(unsigned picture, const Box& pixels);
  // The cover of the picture as drawn so far; null when nothing is known.
  const AlphaCover* cover(unsigned picture);
  void forget(unsigned picture) { known_.erase(picture); }
  void clear() { known_.clear(); }

 private:
  struct Known {
    int width = 0, height = 0;
    std::vector<AlphaCover::Kind> kinds;  // rows from the top
    AlphaCover cover;
    bool changed = true;  // the cover is to be made again
  };
  std::unordered_map<unsigned, Known> known_;
};

}  // namespace engine
