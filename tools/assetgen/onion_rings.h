#pragma once

#include <cairo.h>

#include "tools/assetgen/paint.h"

// Fried onion as the stove fries it and the burger carries it: the slice falls apart into
// rings, golden with browned edges, see-through between the rings and in the middle. The
// stove's pieces (seen from above), the burger's onion layer (from the side) and the strip's
// onion button draw the same rings, so that the child sees the same onion go from the pan
// onto the burger.
namespace assetgen {

inline constexpr Colour kFriedOnion{0.97, 0.68, 0.24};
// Onion that has started to soften in the pan: pale gold, not yet browned.
inline constexpr Colour kSofteningOnion{0.98, 0.88, 0.66};

// Adds one ring to the path: the band between the ellipse of radii (rx, ry) round (cx, cy) and
// the one `band` narrower across (and as much narrower, in proportion, up and down), the
// inner one the other way round so that the nonzero rule leaves the middle open.
void onionRingPath(cairo_t* cr, double cx, double cy, double rx, double ry, double band);
// A ring in `colour`: the band shaded and outlined dark, its inner edge browned, a shine on
// its upper side.
void onionRing(cairo_t* cr, double cx, double cy, double rx, double ry, double band, double outline,
               Colour colour);

}  // namespace assetgen
