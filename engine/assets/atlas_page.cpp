#include "engine/assets/atlas_page.h"

#include <algorithm>

#include "engine/assets/texture.h"

namespace engine {

AtlasPage* AtlasPage::create(int size) { return autoreleased(new AtlasPage(size > 0 ? size : 0)); }

AtlasPage::~AtlasPage() { Texture::deleteGpuTexture(gpu_handle); }

bool AtlasPage::takeSpan(Shelf& shelf, int w, int* x) {
  for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
    if (it->width < w) continue;
    *x = it->x;
    it->x += w;
    it->width -= w;
    if (it->width == 0) shelf.free.erase(it);
    return true;
  }
  return false;
}

bool AtlasPage::allocate(int w, int h, AtlasRect* out) {
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (w <= 0 || h <= 0 || pw > size_ || ph > size_) return false;
  // The lowest shelf that holds the picture without wasting more than a quarter of its
  // height; then a new shelf; then any shelf tall enough.
  Shelf* chosen = nullptr;
  int x = 0;
  auto tryShelves = [&](int max_height) {
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
      if (s.height < ph || s.height > max_height) continue;
      if (best && s.height >= best->height) continue;
      for (const Span& span : s.free)
        if (span.width >= pw) {
          best = &s;
          break;
        }
    }
    return best;
  };
  chosen = tryShelves(ph + std::max(ph / 4, 4));
  if (!chosen && top_ + ph <= size_) {
    shelves_.push_back(Shelf{top_, ph, {Span{0, size_}}});
    top_ += ph;
    chosen = &shelves_.back();
  }
  if (!chosen) chosen = tryShelves(size_);
  if (!chosen || !takeSpan(*chosen, pw, &x)) return false;
  *out = AtlasRect{x + kPadding, chosen->y + kPadding, w, h};
  ++pictures_;
  used_area_ += static_cast<long>(pw) * ph;
  return true;
}

void AtlasPage::freeRect(const AtlasRect& rect) {
  const int px = rect.x - kPadding, py = rect.y - kPadding;
  const int pw = rect.width + 2 * kPadding, ph = rect.height + 2 * kPadding;
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                            [&](const Shelf& s) { return s.y == py && s.height >= ph; });
  if (shelf == shelves_.end()) return;
  auto& free = shelf->free;
  auto at = std::lower_bound(free.begin(), free.end(), px,
                             [](const Span& s, int x) { return s.x < x; });
  at = free.insert(at, Span{px, pw});
  // Neighbouring free spans become one, so a wide picture fits again where small ones were.
  if (at + 1 != free.end() && at->x + at->width == (at + 1)->x) {
    at->width += (at + 1)->width;
    free.erase(at + 1);
  }
  if (at != free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
    (at - 1)->width += at->width;
    free.erase(at);
  }
  --pictures_;
  used_area_ -= static_cast<long>(pw) * ph;
  // Empty shelves at the top give their rows back, so a taller picture can use them.
  while (!shelves_.empty() && shelves_.back().free.size() == 1 &&
         shelves_.back().free[0].width == size_) {
    top_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace engine
