/*
 * Small cairo helpers for the scene's pictures: starPath only adds an outline for the caller to
 * paint, while outlinedStroke paints and clears the path the caller has built.
 */
#include <cmath>

#include "tools/assetgen/burgerscene4_art.h"

namespace assetgen {

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    // Points lie 36 degrees apart, starting straight up since y grows downwards; even ones take
    // the outer radius.
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = i % 2 ? inner : outer;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

void tile(cairo_t* cr, double x, double y, double w, double h, Colour face) {
  const double radius = std::fmin(w, h) * 0.24;
  roundedRect(cr, x + 1, y + 4, w - 2, h - 4, radius);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  // The face stops 4 units short of h, so the shadow shows beneath it.
  roundedRect(cr, x, y, w, h - 4, radius);
  shadedOutlined(cr, face, 4.5);
  roundedRect(cr, x + 6, y + 6, w - 12, h - 16, radius * 0.7);
  setColour(cr, lighter(face, 0.45), 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  gloss(cr, x + w * 0.38, y + h * 0.16, w * 0.26, h * 0.09, 0.5);
}

void outlinedStroke(cairo_t* cr, Colour c, double width) {
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, width + 8);
  // Preserve keeps the path for the second stroke, which leaves 4 units of outline on each side.
  cairo_stroke_preserve(cr);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void printedPattern(cairo_t* cr, double top, double bottom, double width, double dx, double dy,
                    void (*motif)(cairo_t*, double, double)) {
  int row = 0;
  for (double y = top + dy / 2; y < bottom; y += dy, ++row) {
    // Odd rows shift by half a step: with dx 40, x starts at 10, then 30. Both steps must be
    // positive, or the loops never end.
    for (double x = (row % 2) * dx / 2 + dx / 4; x < width; x += dx) motif(cr, x, y);
  }
}

}  // namespace assetgen
