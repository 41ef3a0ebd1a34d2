/*
 * Tracks, per picture, which cells of a coarse grid are still fully opaque. A clear sets the whole
 * grid, later drawing can only lower cells to partial, and cover() builds the lookup from the grid
 * when asked. A picture that was never cleared is unknown: lowering it does nothing and its cover
 * is null.
 */
#include "engine/render/target_alpha.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

void TargetAlpha::cleared(unsigned picture, int width, int height, float alpha) {
  Known& known = known_[picture];
  known.width = width, known.height = height;
  known.kinds.assign(static_cast<size_t>(AlphaCover::columns(width)) *
                         static_cast<size_t>(AlphaCover::rows(height)),
                     alpha >= 1 ? AlphaCover::kOpaque : AlphaCover::kPartial);
  known.changed = true;
}

void TargetAlpha::lowered(unsigned picture, const Box& pixels) {
  auto it = known_.find(picture);
  if (it == known_.end()) return;
  Known& known = it->second;
  // Picture rows from the top, one more pixel all round: a linear sample of a cell's edge
  // reads the pixel beside it.
  const int columns = AlphaCover::columns(known.width), rows = AlphaCover::rows(known.height);
  const float h = static_cast<float>(known.height);
  const float x0 = pixels.min_x - 1, x1 = pixels.max_x + 1;
  // Box y runs upwards but rows count from the top, so max_y gives the first row. At height 100, y
  // from 10 to 20 becomes rows 79 to 91.
  const float y0 = h - pixels.max_y - 1, y1 = h - pixels.min_y + 1;
  auto cell = [](float p, int count) {
    return std::clamp(static_cast<int>(std::floor(p / AlphaCover::kCell)), 0, count - 1);
  };
  for (int cy = cell(y0, rows); cy <= cell(y1, rows); ++cy)
    for (int cx = cell(x0, columns); cx <= cell(x1, columns); ++cx)
      known.kinds[static_cast<size_t>(cy) * columns + cx] = AlphaCover::kPartial;
  known.changed = true;
}

const AlphaCover* TargetAlpha::cover(unsigned picture) {
  auto it = known_.find(picture);
  if (it == known_.end()) return nullptr;
  Known& known = it->second;
  // Rebuilt only after a change, so repeated queries between draws cost just the lookup.
  if (known.changed) known.cover = AlphaCover(known.width, known.height, known.kinds);
  known.changed = false;
  return &known.cover;
}

}  // namespace engine
