#include "engine/assets/atlas_page.h"

#include <algorithm>
#include <cstddef>

#include "engine/assets/asset_watcher.h"

namespace engine {

namespace {
int cellsFor(int pixels) { return (pixels + AtlasPage::kCell - 1) / AtlasPage::kCell; }
// The least extent, in cells per side, that a page starts at.
constexpr int kFirstCells = 256 / AtlasPage::kCell;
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
  int col = 0, row = 0;
  while (!findBlock(cw, ch, &col, &row))
    if (!grow(cw, ch)) return false;
  mark(col, row, cw, ch, true);
  *out = AtlasRect{col * kCell + kPadding, row * kCell + kPadding, w, h};
  ++pictures_;
  used_area_ += static_cast<long>(pw) * ph;
  return true;
}

bool AtlasPage::hasRoom(int w, int h) const {
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  int col = 0, row = 0;
  return w > 0 && h > 0 && findBlock(cellsFor(pw), cellsFor(ph), &col, &row);
}

bool AtlasPage::findBlock(int cw, int ch, int* col, int* row) const {
  const int cols = extent_cols_, rows = extent_rows_;
  if (cw > cols || ch > rows) return false;
  // Row by row: free[c] counts the free cells from column c rightwards in this row, and
  // stacked[c] the rows just above (this one included) where that count reaches cw. The first
  // block found ends on the highest row possible.
  std::vector<int> free(static_cast<size_t>(cols) + 1, 0), stacked(static_cast<size_t>(cols), 0);
  for (int r = 0; r < rows; ++r) {
    const uint8_t* cells = &taken_[static_cast<size_t>(r) * cells_];
    for (int c = cols - 1; c >= 0; --c) free[c] = cells[c] ? 0 : free[c + 1] + 1;
    for (int c = 0; c + cw <= cols; ++c) {
      stacked[c] = free[c] >= cw ? stacked[c] + 1 : 0;
      if (stacked[c] < ch) continue;
      *col = c, *row = r - ch + 1;
      return true;
    }
  }
  return false;
}

bool AtlasPage::grow(int cw, int ch) {
  if (extent_cols_ == 0) {
    // The first picture's size, or a little more for a small one.
    extent_cols_ = std::min(cells_, std::max(cw, kFirstCells));
    extent_rows_ = std::min(cells_, std::max(ch, kFirstCells));
    return true;
  }
  // The side the picture does not fit across, else the shorter one that can still grow.
  bool widen = true;
  if (cw > extent_cols_)
    widen = true;
  else if (ch > extent_rows_)
    widen = false;
  else
    widen = extent_rows_ >= cells_ || (extent_cols_ <= extent_rows_ && extent_cols_ < cells_);
  int& side = widen ? extent_cols_ : extent_rows_;
  if (side >= cells_) return false;
  side = std::min(cells_, std::max(side + std::max(side / 2, 1), widen ? cw : ch));
  return true;
}

void AtlasPage::freeRect(const AtlasRect& rect) {
  const int pw = rect.width + 2 * kPadding, ph = rect.height + 2 * kPadding;
  mark((rect.x - kPadding) / kCell, (rect.y - kPadding) / kCell, cellsFor(pw), cellsFor(ph), false);
  --pictures_;
  used_area_ -= static_cast<long>(pw) * ph;
}

}  // namespace engine
