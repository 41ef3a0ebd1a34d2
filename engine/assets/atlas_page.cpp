#include "engine/assets/atlas_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "engine/assets/asset_watcher.h"

namespace engine {

namespace {
int cellsFor(int pixels) { return (pixels + AtlasPage::kCell - 1) / AtlasPage::kCell; }
// The extent covers its pictures in steps of 64 pixels until its GPU copy is made.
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
  int col = 0, row = 0;
  if (!findBlock(cw, ch, extent_cols_, extent_rows_, &col, &row) &&
      !(fixed_ ? growFixed(cw, ch, &col, &row) : growFree(cw, ch, &col, &row)))
    return false;
  mark(col, row, cw, ch, true);
  *out = AtlasRect{col * kCell + kPadding, row * kCell + kPadding, w, h};
  ++pictures_;
  used_area_ += static_cast<long>(pw) * ph;
  return true;
}

// Each side covers the pictures in steps of kExtentStep cells.
bool AtlasPage::growFree(int cw, int ch, int* col, int* row) {
  const auto cover = [this](int end) {
    return std::min(cells_, (end + kExtentStep - 1) / kExtentStep * kExtentStep);
  };
  // Wider, taller or anywhere on the page: where the extent grows least.
  long least = -1;
  const int limits[3][2] = {{cells_, extent_rows_}, {extent_cols_, cells_}, {cells_, cells_}};
  int cols = 0, rows = 0;
  for (const auto& [limit_cols, limit_rows] : limits) {
    int c = 0, r = 0;
    if (!findBlock(cw, ch, limit_cols, limit_rows, &c, &r)) continue;
    const int new_cols = std::max(extent_cols_, cover(c + cw));
    const int new_rows = std::max(extent_rows_, cover(r + ch));
    const long area = static_cast<long>(new_cols) * new_rows;
    if (least >= 0 && area >= least) continue;
    least = area, *col = c, *row = r, cols = new_cols, rows = new_rows;
  }
  if (least < 0) return false;
  extent_cols_ = cols, extent_rows_ = rows;
  return true;
}

// Each side doubles: the least extent that has room, the squarer of two alike.
bool AtlasPage::growFixed(int cw, int ch, int* col, int* row) {
  struct Extent {
    int cols, rows;
  };
  std::vector<Extent> extents;
  for (int cols = extent_cols_; cols <= cells_; cols *= 2)
    for (int rows = extent_rows_; rows <= cells_; rows *= 2) extents.push_back({cols, rows});
  std::stable_sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) {
    const long area_a = static_cast<long>(a.cols) * a.rows,
               area_b = static_cast<long>(b.cols) * b.rows;
    if (area_a != area_b) return area_a < area_b;
    return std::abs(a.cols - a.rows) < std::abs(b.cols - b.rows);
  });
  for (const Extent& e : extents) {
    if (!findBlock(cw, ch, e.cols, e.rows, col, row)) continue;
    extent_cols_ = e.cols, extent_rows_ = e.rows;
    return true;
  }
  return false;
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
