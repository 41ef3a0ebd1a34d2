#pragma once

#include "engine/render/renderer.h"

namespace engine {

// Corners come in the order Renderer::drawQuad takes them: bottom-left, bottom-right, top-left,
// top-right, so 0-1 and 2-3 are a quad's bottom and top edges, 0-2 and 1-3 its sides.

// An axis-aligned box, in the units of the corners it was made from.
struct Box {
  float min_x, min_y, max_x, max_y;
  // Boxes that only touch do not overlap: they share no pixel (a pixel centre on an edge they
  // share goes to one side only).
  bool overlaps(const Box& o) const {
    return min_x < o.max_x && o.min_x < max_x && min_y < o.max_y && o.min_y < max_y;
  }
  float area() const { return (max_x - min_x) * (max_y - min_y); }
};

Box boxOf(const Vertex corners[4]);
// The quad's edges run along the axes.
bool axisAligned(const Vertex c[4]);
bool oneColour(const Vertex c[4]);
// Every corner full white: the picture's own colours.
bool untinted(const Vertex c[4]);
// Along the quad's edges, u runs along one pair and v along the other: the picture upright,
// mirrored or turned half round, not a quarter.
bool texturedAlongEdges(const Vertex c[4]);

// The area of the quad (a convex one) within `clip`, in the units of its corners.
float areaWithin(const Vertex c[4], const Box& clip);

// Exact at both ends (s = 0 gives a, s = 1 gives b) and along an edge where a and b are one
// value, so that an axis-aligned quad's parts are axis-aligned too.
float lerp(float a, float b, float s);
// The point (x, y) of the axis-aligned quad c, with its texture coordinate.
Vertex pointOf(const Vertex c[4], float x, float y);

// Whether the quad (corners in design units; u, v in its image of texels_wide x texels_high)
// maps texels to pixels one to one, every pixel centre on a texel centre, in a target of
// that many pixels per design unit along each axis.
bool mapsTexelsToPixels(const Vertex c[4], float pixels_per_unit_x, float pixels_per_unit_y,
                        float texels_wide, float texels_high);

}  // namespace engine
