#pragma once

#include <cairo.h>

#include "tools/assetgen/paint.h"

// Full-picture backgrounds shared by the title pictures and the kitchen.
namespace assetgen {

// Soft white sun rays from (cx, cy) out to `radius`.
void sunRays(cairo_t* cr, double cx, double cy, double radius, int count, double alpha);
// Square wall tiles of `tile` pixels from y = 0 down to `bottom`, with light grout and a
// gentle shine on each tile.
void tiledWall(cairo_t* cr, double width, double bottom, double tile, Colour colour);
// A kitchen counter from y = `top` to the bottom: a worktop edge, then cupboard doors.
void counter(cairo_t* cr, double width, double height, double top);
// A red and white checked cloth from y = `top` to `height`.
void checkedCloth(cairo_t* cr, double width, double height, double top, double check);
// Fills the whole picture with a vertical gradient.
void verticalGradient(cairo_t* cr, double width, double height, Colour top, Colour bottom);

}  // namespace assetgen
