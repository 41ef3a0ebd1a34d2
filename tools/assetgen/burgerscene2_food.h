#pragma once

#include <cairo.h>

#include "tools/assetgen/paint.h"

// The ingredients of the mixing bowl, drawn the same in the dish they come in, on their way
// down and in the big bowl.
namespace assetgen::mixing {

inline constexpr Colour kMince{0.96, 0.66, 0.62};
inline constexpr Colour kYolk{1.0, 0.74, 0.10};
inline constexpr Colour kSyrup{0.82, 0.46, 0.10};

// A raw egg lying flat, the white in soft lobes round the yolk, `size` about the white's half
// width (60 in the big bowl).
void rawEgg(cairo_t* cr, double cx, double cy, double size);
// A glossy ribbon of syrup `width` pixels wide along the current path; consumes the path.
void syrupRibbon(cairo_t* cr, double width);
// A lump of minced chicken of radius `r`, turned by `turn` radians so no two look alike.
void minceLump(cairo_t* cr, double cx, double cy, double r, double turn);

}  // namespace assetgen::mixing
