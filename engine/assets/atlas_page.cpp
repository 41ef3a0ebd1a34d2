#include "engine/assets/atlas_page.h"

#include <algorithm>
#include <cstddef>

#include "engine/assets/asset_watcher.h"

namespace engine {

namespace {
int cellsFor(int pixels) { return (pixels + AtlasPage::kCell - 1) / AtlasPage::kCell; }
}  // namespace

AtlasPage* AtlasPage::create(int size) { return autoreleased(new AtlasPage(size > 0 ? size : 0)); }

AtlasPage::AtlasPage(int size)
    : size_(size), cells_(size / kCell), taken_(static_cast<size_t>(cells_) * cells_, 0) {}

AtlasPage::~AtlasPage() { AssetWatcher::tellPageGone(this); }

void AtlasPage::mark(int col, int row, int cols, int rows, bool taken) {
  for (int r = row; r < row + rows; ++r)
    std::fill_n(taken_.begin() + static_cast<ptrdiff_t>(r) * cells_ + col, cols, taken ? 1 : 0);
}

bool AtlasPage::allocate(int w, int h, AtlasRect* out) {
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (w <= 0 || h <= 0 || pw > size_ || ph > size_) return false;
  const int cw = cellsFor(pw), ch = cellsFor(ph);
  if (cw > cells_ || ch > cells_) return false;
  // Row by row: free[c] counts the free cells from column c rightwards in this row, and
  // stacked[c] the rows just above (this one included) where that count reaches cw. The first
  // block found ends on the highest row possible.
  std::vector<int> free(static_cast<size_t>(cells_) + 1, 0),
      stacked(static_cast<size_t>(cells_), 0);
  for (int row = 0; row < cells_; ++row) {
    const uint8_t* cells = &taken_[static_cast<size_t>(row) * cells_];
    for (int c = cells_ - 1; c >= 0; --c) free[c] = cells[c] ? 0 : free[c + 1] + 1;
    for (int c = 0; c + cw <= cells_; ++c) {
      stacked[c] = free[c] >= cw ? stacked[c] + 1 : 0;
      if (stacked[c] < ch) continue;
      const int top = row - ch + 1;
      mark(c, top, cw, ch, true);
      *out = AtlasRect{c * kCell + kPadding, top * kCell + kPadding, w, h};
      ++pictures_;
      used_area_ += static_cast<long>(pw) * ph;
      return true;
    }
  }
  return false;
}

void AtlasPage::freeRect(const AtlasRect& rect) {
  const int pw = rect.width + 2 * kPadding, ph = rect.height + 2 * kPadding;
  mark((rect.x - kPadding) / kCell, (rect.y - kPadding) / kCell, cellsFor(pw), cellsFor(ph), false);
  --pictures_;
  used_area_ -= static_cast<long>(pw) * ph;
}

}  // namespace engine
