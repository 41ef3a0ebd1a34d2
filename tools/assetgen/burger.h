#pragma once

#include <cairo.h>

namespace assetgen {

// A big cheerful burger (sesame bun, lettuce, tomato, cheese, patty) centred on (cx, cy),
// `width` pixels wide and about 0.75 x `width` tall.
void drawBurger(cairo_t* cr, double cx, double cy, double width);

}  // namespace assetgen
