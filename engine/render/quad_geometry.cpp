/*
 * Stateless geometry on a quad's four corners, used to decide how quads batch and what of them
 * shows. The run list takes a quad's box, checks that it is upright and of one colour, then has
 * pointOf interpolate the corners of each part left by a cut. The corner tests compare floats
 * exactly, so pointOf must return edge values unrounded for the parts to pass them again.
 * areaWithin clips the outline only when its cheaper cases do not apply.
 */
#include "engine/render/quad_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Box boxOf(const Vertex c[4]) {
  Box box{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < 4; ++i) {
    box.min_x = std::min(box.min_x, c[i].x), box.max_x = std::max(box.max_x, c[i].x);
    box.min_y = std::min(box.min_y, c[i].y), box.max_y = std::max(box.max_y, c[i].y);
  }
  return box;
}

bool axisAligned(const Vertex c[4]) {
  // A quad of zero width or height passes too, so a caller that goes on to divide by a side must
  // rule that out first.
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x;
}

bool oneColour(const Vertex c[4]) {
  return c[1].color == c[0].color && c[2].color == c[0].color && c[3].color == c[0].color;
}

bool untinted(const Vertex c[4]) {
  for (int i = 0; i < 4; ++i)
    if (!(c[i].color == Color4B{})) return false;
  return true;
}

bool texturedAlongEdges(const Vertex c[4]) {
  return c[0].v == c[1].v && c[2].v == c[3].v && c[0].u == c[2].u && c[1].u == c[3].u;
}

float areaWithin(const Vertex c[4], const Box& clip) {
  const Box box = boxOf(c);
  if (axisAligned(c))
    return std::max(0.f, std::min(box.max_x, clip.max_x) - std::max(box.min_x, clip.min_x)) *
           std::max(0.f, std::min(box.max_y, clip.max_y) - std::max(box.min_y, clip.min_y));
  if (box.min_x >= clip.min_x && box.max_x <= clip.max_x && box.min_y >= clip.min_y &&
      box.max_y <= clip.max_y) {
    // Wholly inside: the outline's area (corners 0, 1, 3, 2).
    const float twice =
        (c[1].x - c[2].x) * (c[3].y - c[0].y) - (c[3].x - c[0].x) * (c[1].y - c[2].y);
    // Half the cross product of the diagonals; its sign only tells the winding. A 2 x 2 square
    // gives twice = 8, so 4.
    return std::abs(twice) / 2;
  }
  if (!box.overlaps(clip)) return 0;
  // The outline (corners 0, 1, 3, 2) cut by each edge of the box in turn.
  struct P {
    float x, y;
  };
  // Corners 3 and 2 trade places so that the points walk round the outline. Cutting a convex shape
  // by one line adds at most one point, so four cuts need at most 8 places.
  P a[12] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[3].x, c[3].y}, {c[2].x, c[2].y}}, b[12];
  int n = 4;
  auto cut = [&](auto inside, auto cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const P& p = a[i];
      const P& q = a[(i + 1) % n];
      const bool pi = inside(p), qi = inside(q);
      if (pi) b[m++] = p;
      // The division in cross cannot be by zero here: p and q lie on different sides of the line,
      // so they differ along the cut axis.
      if (pi != qi) b[m++] = cross(p, q);
    }
    std::copy(b, b + m, a);
    n = m;
  };
  auto at_x = [](float x) {
    return [x](const P& p, const P& q) {
      return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
    };
  };
  auto at_y = [](float y) {
    return [y](const P& p, const P& q) {
      return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
    };
  };
  cut([&](const P& p) { return p.x >= clip.min_x; }, at_x(clip.min_x));
  cut([&](const P& p) { return p.x <= clip.max_x; }, at_x(clip.max_x));
  cut([&](const P& p) { return p.y >= clip.min_y; }, at_y(clip.min_y));
  cut([&](const P& p) { return p.y <= clip.max_y; }, at_y(clip.max_y));
  float twice = 0;
  for (int i = 0; i < n; ++i) {
    const P& p = a[i];
    const P& q = a[(i + 1) % n];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) / 2;
}

float lerp(float a, float b, float s) { return a == b ? a : a * (1.f - s) + b * s; }

Vertex pointOf(const Vertex c[4], float x, float y) {
  const float s = x == c[0].x ? 0.f : x == c[1].x ? 1.f : (x - c[0].x) / (c[1].x - c[0].x);
  const float t = y == c[0].y ? 0.f : y == c[2].y ? 1.f : (y - c[0].y) / (c[2].y - c[0].y);
  // The colour is corner 0's, not interpolated, so the result suits quads of one colour.
  Vertex p = c[0];
  p.x = x, p.y = y;
  p.u = lerp(lerp(c[0].u, c[1].u, s), lerp(c[2].u, c[3].u, s), t);
  p.v = lerp(lerp(c[0].v, c[1].v, s), lerp(c[2].v, c[3].v, s), t);
  return p;
}

bool mapsTexelsToPixels(const Vertex c[4], float pixels_per_unit_x, float pixels_per_unit_y,
                        float texels_wide, float texels_high) {
  // Along each edge one texture coordinate must stay as it is, the other follow the pixels one
  // to one, in either direction (a picture flipped or turned half round is still one to one).
  if (!texturedAlongEdges(c)) return false;
  // Far below what shows in a channel: a sample this far off a texel centre changes a
  // channel by less than 255 / 1024 under linear filtering.
  constexpr float kTolerance = 1.f / 1024;
  auto whole = [](float a) { return std::abs(a - std::round(a)) <= kTolerance; };
  const float x0 = c[0].x * pixels_per_unit_x, x1 = c[1].x * pixels_per_unit_x;
  const float y0 = c[0].y * pixels_per_unit_y, y1 = c[2].y * pixels_per_unit_y;
  const float u0 = c[0].u * texels_wide, u1 = c[1].u * texels_wide;
  const float v0 = c[0].v * texels_high, v1 = c[2].v * texels_high;
  if (!(whole(x0) && whole(x1) && whole(y0) && whole(y1) && whole(u0) && whole(u1) && whole(v0) &&
        whole(v1)))
    return false;
  // Sizes are rounded because each end may be off by the tolerance. With 64 pixels across, u
  // running from 32 to 96 texels passes, as does 96 to 32, while 0 to 128 fails.
  return std::abs(std::round(x1 - x0)) == std::abs(std::round(u1 - u0)) &&
         std::abs(std::round(y1 - y0)) == std::abs(std::round(v1 - v0));
}

}  // namespace engine
