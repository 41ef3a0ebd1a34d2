/*
 * Maps pictures placed at design points onto screen pixels, where their boxes and alpha can be
 * compared, and loads each picture through one shared cache.
 */
#include "tests/unit/assetgen/placed_picture.h"

#include <cmath>
#include <map>

namespace {
constexpr double kScreenHeight = 1024;
}

bool Box::overlaps(const Box& o) const {
  // Strict comparisons: boxes that merely share an edge do not overlap.
  return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
}

Box Placed::box() const {
  double w = png->width * scale, h = png->height * scale;
  // Flips y up to y down: y = 220 gives a centre at 804.
  double cy = kScreenHeight - y;
  return {x - w / 2, cy - h / 2, x + w / 2, cy + h / 2};
}

int Placed::alphaAt(int sx, int sy) const {
  Box b = box();
  // Samples at the pixel's centre; floor keeps -0.4 outside at -1, where a plain cast would give
  // column 0.
  auto px = static_cast<int>(std::floor((sx + 0.5 - b.left) / scale));
  auto py = static_cast<int>(std::floor((sy + 0.5 - b.top) / scale));
  if (px < 0 || py < 0 || px >= png->width || py >= png->height) return 0;
  return png->rgba[(size_t(py) * png->width + px) * 4 + 3];
}

int opaqueOverlap(const Placed& a, const Placed& b, int alpha) {
  Box box = a.box();
  int count = 0;
  for (int sy = int(box.top); sy < int(box.bottom) + 1; ++sy) {
    for (int sx = int(box.left); sx < int(box.right) + 1; ++sx) {
      // Needs alpha of 1 or more, since 0 would also count pixels outside b.
      count += a.alphaAt(sx, sy) >= alpha && b.alphaAt(sx, sy) >= alpha;
    }
  }
  return count;
}

const PngFile& asset(const std::string& name) {
  static std::map<std::string, PngFile> cache;
  auto it = cache.find(name);
  // Map insertions leave existing elements in place, so pointers held by Placed stay valid.
  if (it == cache.end()) it = cache.emplace(name, readPng(assetPath(name))).first;
  return it->second;
}
