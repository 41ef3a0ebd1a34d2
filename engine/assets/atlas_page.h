#pragma once

#include <vector>

#include "engine/core/ref_counted.h"

namespace engine {

// A rectangle of pixels inside an atlas page, rows counted from the top.
struct AtlasRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const AtlasRect&) const = default;
};

// One large square texture that many pictures share, so that a scene drawn from them costs a
// draw call where it cost one per picture change. The page only keeps the layout (shelves of
// free spans); the pixels live on the GPU, uploaded picture by picture by the renderer, and
// each picture can read its own again from its file. Every picture is surrounded by
// kPadding pixels that the renderer fills with copies of its edge pixels, so filtering at a
// picture's border never reaches a neighbour.
//
// Pictures retain their page; the texture cache retains the pages it packs into and lets go of
// a page once no picture is left in it (which frees its GPU copy).
class AtlasPage : public RefCounted {
 public:
  static constexpr int kPadding = 2;
  // A page of size x size pixels; autoreleased.
  static AtlasPage* create(int size);

  int size() const { return size_; }
  // Reserves room for a w x h picture (and its padding); the picture's own rectangle goes to
  // `out`. False when the page has no room for it.
  bool allocate(int w, int h, AtlasRect* out);
  // Gives a rectangle from allocate back; its room is reused.
  void freeRect(const AtlasRect& rect);
  int pictureCount() const { return pictures_; }
  // Pixels reserved, padding included (for tests and statistics).
  long usedArea() const { return used_area_; }

  // GPU state owned by the renderer: the texture name (0: not made), and an epoch that changes
  // whenever a new GPU texture is made for the page, so pictures know to upload again.
  unsigned gpu_handle = 0;
  unsigned epoch = 0;
  // The drawing context is gone: forgets the name without deleting it.
  void contextLost() { gpu_handle = 0; }

 protected:
  explicit AtlasPage(int size) : size_(size) {}
  ~AtlasPage() override;

 private:
  struct Span {
    int x, width;
  };
  // A row of pictures of at most `height` pixels; `free` lists its unused spans by x.
  struct Shelf {
    int y, height;
    std::vector<Span> free;
  };
  bool takeSpan(Shelf& shelf, int w, int* x);

  int size_;
  int top_ = 0;  // first row below the last shelf
  std::vector<Shelf> shelves_;
  int pictures_ = 0;
  long used_area_ = 0;
};

}  // namespace engine
