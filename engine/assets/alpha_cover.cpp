#include "engine/assets/alpha_cover.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

using Kind = AlphaCover::Kind;
constexpr Kind kEmpty = AlphaCover::kEmpty, kPartial = AlphaCover::kPartial,
               kOpaque = AlphaCover::kOpaque;

// The kind of every cell, from the lowest and highest alpha of its texels and of the texels
// one beside it (a bilinear sample inside the cell reads those).
std::vector<Kind> cellKinds(const Image& image, int columns, int rows) {
  const int w = image.width(), h = image.height(), cell = AlphaCover::kCell;
  std::vector<uint8_t> low(static_cast<size_t>(columns) * rows, 255), high(low.size(), 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = image.pixel(0, y);
    // A texel row counts for its own cell row and for the rows it borders.
    const int first_row = std::max(0, (y - 1) / cell),
              last_row = std::min(rows - 1, (y + 1) / cell);
    for (int cx = 0; cx < columns; ++cx) {
      const int x0 = std::max(0, cx * cell - 1), x1 = std::min(w, (cx + 1) * cell + 1);
      uint8_t lo = 255, hi = 0;
      for (int x = x0; x < x1; ++x) {
        const uint8_t a = row[x * 4 + 3];
        lo = std::min(lo, a), hi = std::max(hi, a);
      }
      for (int cy = first_row; cy <= last_row; ++cy) {
        const size_t i = static_cast<size_t>(cy) * columns + cx;
        low[i] = std::min(low[i], lo), high[i] = std::max(high[i], hi);
      }
    }
  }
  std::vector<Kind> kinds(low.size());
  for (size_t i = 0; i < kinds.size(); ++i)
    kinds[i] = high[i] == 0 ? kEmpty : low[i] == 255 ? kOpaque : kPartial;
  return kinds;
}

}  // namespace

AlphaCover::AlphaCover(const Image& image) {
  const int w = image.width(), h = image.height();
  if (w <= 0 || h <= 0) return;
  build(w, h, cellKinds(image, columns(w), rows(h)));
}

AlphaCover::AlphaCover(int width, int height, const std::vector<Kind>& kinds) {
  if (width <= 0 || height <= 0 ||
      kinds.size() != static_cast<size_t>(columns(width)) * static_cast<size_t>(rows(height)))
    return;
  build(width, height, kinds);
}

void AlphaCover::build(int w, int h, const std::vector<Kind>& kinds) {
  const int columns = AlphaCover::columns(w), rows = AlphaCover::rows(h);
  opaque_ = std::all_of(kinds.begin(), kinds.end(), [](Kind k) { return k == kOpaque; });

  // Runs of one kind along each row of cells; a run with the columns and kind of a piece
  // ending on the row above makes that piece taller.
  struct Open {
    int first, last;  // cell columns
    Kind kind;
    size_t piece;
  };
  std::vector<Open> above, here;
  long long saved = 0;  // texels left out, and opaque ones at the share of their cost saved
  for (int cy = 0; cy < rows; ++cy) {
    here.clear();
    const int y = cy * kCell, height = std::min(h, y + kCell) - y;
    for (int cx = 0; cx < columns;) {
      const Kind kind = kinds[static_cast<size_t>(cy) * columns + cx];
      int last = cx;
      while (last + 1 < columns && kinds[static_cast<size_t>(cy) * columns + last + 1] == kind)
        ++last;
      const int x = cx * kCell, width = std::min(w, (last + 1) * kCell) - x;
      const long long texels = static_cast<long long>(width) * height;
      if (kind == kEmpty) saved += texels;
      if (kind == kOpaque) saved += texels / 2;
      if (kind != kEmpty) {
        auto grow = std::find_if(above.begin(), above.end(), [&](const Open& o) {
          return o.first == cx && o.last == last && o.kind == kind;
        });
        if (grow != above.end()) {
          pieces_[grow->piece].height += height;
          here.push_back(*grow);
        } else {
          pieces_.push_back({x, y, width, height, kind == kOpaque});
          here.push_back({cx, last, kind, pieces_.size() - 1});
        }
      }
      cx = last + 1;
    }
    std::swap(above, here);
  }
  // Opaque pieces first: drawn before the others of their picture, they can join an unblended
  // run that a partial piece queued before them would close.
  std::stable_partition(pieces_.begin(), pieces_.end(),
                        [](const CoverPiece& p) { return p.opaque; });
  // A picture opaque throughout is drawn unblended whole already.
  if (pieces_.empty() || opaque_ || saved == 0 ||
      saved < static_cast<long long>(kTexelsPerPiece) * static_cast<long long>(pieces_.size() - 1))
    pieces_.clear();
}

}  // namespace engine
