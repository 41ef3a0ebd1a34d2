/*
 * Paints wide background shapes straight onto the caller's cairo context, in pixels with y down.
 * Each function works from back to front, so a later fill hides what it overlaps. sunRays alone
 * saves and restores the context; the others leave their last source set, and checkedCloth its
 * line width too, so set both before drawing more.
 */
#include "tools/assetgen/backdrop.h"

#include <cmath>

namespace assetgen {

void sunRays(cairo_t* cr, double cx, double cy, double radius, int count, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Each ray takes half of its share of the circle, so rays and gaps are equally wide: 12 rays sit
  // 30 degrees apart and each spans 7.5 degrees either side of its middle.
  double half = M_PI / count / 2;
  for (int i = 0; i < count; ++i) {
    double a = 2 * M_PI * i / count;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, radius * std::cos(a - half), radius * std::sin(a - half));
    cairo_line_to(cr, radius * std::cos(a + half), radius * std::sin(a + half));
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void tiledWall(cairo_t* cr, double width, double bottom, double tile, Colour colour) {
  cairo_rectangle(cr, 0, 0, width, bottom);
  setColour(cr, lighter(colour, 0.55));
  cairo_fill(cr);
  for (double y = 0; y < bottom; y += tile) {
    for (double x = 0; x < width; x += tile) {
      roundedRect(cr, x + 3, y + 3, tile - 6, tile - 6, tile * 0.12);
      setColour(cr, colour);
      cairo_fill(cr);
      gloss(cr, x + tile * 0.35, y + tile * 0.3, tile * 0.25, tile * 0.14, 0.35);
    }
  }
}

void counter(cairo_t* cr, double width, double height, double top) {
  const Colour worktop{0.98, 0.80, 0.50};
  const Colour cupboard{0.95, 0.45, 0.35};
  cairo_rectangle(cr, -10, top + 40, width + 20, height - top);
  shadedOutlined(cr, cupboard, 6);
  const int doors = 3;
  double doorWidth = (width - 40) / doors;
  for (int i = 0; i < doors; ++i) {
    double x = 20 + i * doorWidth;
    // The door ends 10 below `height`, which puts its rounded bottom corners outside the picture.
    roundedRect(cr, x + 8, top + 70, doorWidth - 16, height - top - 60, 18);
    shadedOutlined(cr, lighter(cupboard, 0.12), 5);
    roundedRect(cr, x + doorWidth / 2 - 22, top + 96, 44, 12, 6);
    flatOutlined(cr, palette::yellow, 4);
  }
  roundedRect(cr, -10, top, width + 20, 48, 10);
  shadedOutlined(cr, worktop, 6);
}

void checkedCloth(cairo_t* cr, double width, double height, double top, double check) {
  cairo_rectangle(cr, 0, top, width, height - top);
  setColour(cr, palette::white);
  cairo_fill(cr);
  int row = 0;
  for (double y = top; y < height; y += check, ++row) {
    // Odd rows start one check further right: with check 50, row 0 has squares at 0 and 100, row 1
    // at 50 and 150.
    for (double x = (row % 2) * check; x < width; x += 2 * check) {
      cairo_rectangle(cr, x, y, check, check);
    }
  }
  setColour(cr, palette::red, 0.85);
  cairo_fill(cr);
  cairo_move_to(cr, 0, top);
  cairo_line_to(cr, width, top);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void verticalGradient(cairo_t* cr, double width, double height, Colour top, Colour bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // cairo_set_source took its own reference, so this drops only ours.
  cairo_pattern_destroy(g);
}

}  // namespace assetgen
