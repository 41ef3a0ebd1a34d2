#include "engine/assets/atlas_page.h"

#include <algorithm>
#include <cstddef>

#include "engine/assets/asset_watcher.h"

namespace engine {

namespace {
int cellsFor(int pixels) { return (pixels + AtlasPage::kCell - 1) / AtlasPage::kCell; }
// The extent covers its pictures in powers of two from 64 pixels: a picture's texture
// coordinates are then exact, and it samples the same texels whatever the page's extent.
constexpr int kExtentStep = 64 / AtlasPage::kCell;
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
  const auto cover = [this](int end) {
    int cells = kExtentStep;
    while (cells < end) cells *= 2;
    return std::min(cells_, cells);
  };
  int col = 0, row = 0;
  // Room inside the extent first: the page grows only for a picture that finds none there,
  // and then where it grows least (wider, taller, or anywhere on the page).
  if (!findBlock(cw, ch, extent_cols_, extent_rows_, &col, &row)) {
    long least = -1;
    const int limits[3][2] = {{cells_, extent_rows_}, {extent_cols_, cells_}, {cells_, cells_}};
    for (const auto& [cols, rows] : limits) {
      int c = 0, r = 0;
      if (!findBlock(cw, ch, cols, rows, &c, &r)) continue;
      const long area = static_cast<long>(std::max(extent_cols_, cover(c + cw))) *
                        std::max(extent_rows_, cover(r + ch));
      if (least >= 0 && area >= least) continue;
      least = area, col = c, row = r;
    }
    if (least < 0) return false;
  }
  extent_cols_ = std::max(extent_cols_, cover(col + cw));
  extent_rows_ = std::max(extent_rows_, cover(row + ch));
  mark(col, row, cw, ch, true);
  *out = AtlasRect{col * kCell + kPadding, row * kCell + kPadding, w, h};
  ++pictures_;
  used_area_ += static_cast<long>(pw) * ph;
  return true;
}

bool AtlasPage::hasRoom(int w, int h) const {
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  int col = 0, row = 0;
  return w > 0 && h > 0 &&
         findBlock(cellsFor(pw), cellsFor(ph), extent_cols_, extent_rows_, &col, &row);
}

bool AtlasPage::findBlock(int cw, int ch, int cols, int rows, int* col, int* row) const {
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

void AtlasPage::freeRect(const AtlasRect& rect) {
  const int pw = rect.width + 2 * kPadding, ph = rect.height + 2 * kPadding;
  mark((rect.x - kPadding) / kCell, (rect.y - kPadding) / kCell, cellsFor(pw), cellsFor(ph), false);
  --pictures_;
  used_area_ -= static_cast<long>(pw) * ph;
}

}  // namespace engine
