#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref_counted.h"

namespace engine {

// A rectangle of pixels inside an atlas page, rows counted from the top.
struct AtlasRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const AtlasRect&) const = default;
};

// One large square texture that many pictures share, so that a scene drawn from them costs a
// draw call where it cost one per picture change. The page only keeps the layout: a grid of
// kCell x kCell cells, each free or taken, a picture taking the first block of free cells (top
// rows first) that holds it inside the part of the page in use, else anywhere on the page.
// That part (the extent, from the page's top left corner) covers the pictures placed, in
// steps of 64 pixels until its GPU copy is made and doubling a side after (fixExtent), and
// never shrinks: the GPU copy needs only the extent, so a page costs the memory of its
// pictures rather than of its size. Room freed anywhere joins the free room around it, so what
// pictures that left give up is reused whole by pictures of any shape; the cells cost at most
// kCell - 1 pixels of each picture's width and height. The pixels live on
// the GPU, uploaded picture by picture by the renderer, and each picture can read its own
// again from its file. Every picture is surrounded by kPadding pixels that the renderer fills
// with copies of its edge pixels, so filtering at a picture's border never
// reaches a neighbour.
//
// Pictures retain their page; the texture cache retains the pages it packs into and lets go of
// a page once no picture is left in it (AssetWatcher then tells the renderer, which frees its
// GPU copy).
class AtlasPage : public RefCounted {
 public:
  static constexpr int kPadding = 2;
  static constexpr int kCell = 16;
  // A page of size x size pixels; autoreleased.
  static AtlasPage* create(int size);

  int size() const { return size_; }
  // Reserves room for a w x h picture (and its padding), growing the extent where it has no
  // room; the picture's own rectangle goes to `out`. False when the page has no room for it.
  bool allocate(int w, int h, AtlasRect* out);
  // Whether a w x h picture fits in the extent as it is.
  bool hasRoom(int w, int h) const;
  // The part of the page in use, in pixels (0 x 0 before the first picture): what the GPU copy
  // holds. It never shrinks.
  int extentWide() const { return extent_cols_ * kCell; }
  int extentHigh() const { return extent_rows_ * kCell; }
  // The GPU copy of the extent is made: from now on a side of the extent only doubles, so
  // that a picture's texture coordinates scale exactly and it samples the very same texels
  // from the grown copy (pixels drawn before and after are alike). A page whose extent is
  // fixed takes no picture that the doubled extents cannot hold within the page's size.
  void fixExtent() { fixed_ = extent_cols_ > 0; }
  // Gives a rectangle from allocate back; its room is reused.
  void freeRect(const AtlasRect& rect);
  int pictureCount() const { return pictures_; }
  // Pixels reserved, padding included (for tests and statistics).
  long usedArea() const { return used_area_; }

 protected:
  explicit AtlasPage(int size);
  ~AtlasPage() override;

 private:
  void mark(int col, int row, int cols, int rows, bool taken);
  // The first free block of cw x ch cells within the first cols x rows cells, top rows first.
  bool findBlock(int cw, int ch, int cols, int rows, int* col, int* row) const;
  // Grow the extent for a block of cw x ch cells and find it there; false when none can.
  bool growFree(int cw, int ch, int* col, int* row);
  bool growFixed(int cw, int ch, int* col, int* row);

  int size_;
  int cells_;                   // per side
  std::vector<uint8_t> taken_;  // row by row, 1 where a picture is
  int extent_cols_ = 0, extent_rows_ = 0;
  bool fixed_ = false;
  int pictures_ = 0;
  long used_area_ = 0;
};

}  // namespace engine
