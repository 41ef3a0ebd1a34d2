/*
 * Draws the burger in a design space 100 units wide around the origin, scaled to the wanted width.
 * Layers go from the ground shadow up to the top bun, each covering the upper edge of the one
 * below, so the order of the blocks is what stacks them.
 */
#include "tools/assetgen/burger.h"

#include <cmath>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// A wavy band between two heights: lettuce leaves and cheese drips share it.
void wavyBand(cairo_t* cr, double left, double right, double top, double bottom, int waves,
              double depth) {
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, right, top);
  cairo_line_to(cr, right, bottom);
  double step = (right - left) / waves;
  for (int i = 0; i < waves; ++i) {
    double x0 = right - i * step;
    // Both control points lie `depth` below the band, but the curve reaches only three quarters of
    // that: the cheese, with bottom 8 and depth 7, drips to 13.25. Running right to left continues
    // the outline begun along the top.
    cairo_curve_to(cr, x0 - step * 0.3, bottom + depth, x0 - step * 0.7, bottom + depth, x0 - step,
                   bottom);
  }
  cairo_close_path(cr);
}

}  // namespace

void drawBurger(cairo_t* cr, double cx, double cy, double width) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, width / 100.0, width / 100.0);
  const double line = 2.2;
  // Shadow on the ground.
  ellipse(cr, 0, 38, 46, 5);
  setColour(cr, palette::outline, 0.25);
  cairo_fill(cr);
  // Bottom bun.
  roundedRect(cr, -44, 20, 88, 17, 8);
  shadedOutlined(cr, palette::bun, line);
  // Patty.
  roundedRect(cr, -48, 8, 96, 15, 7.5);
  shadedOutlined(cr, palette::patty, line);
  for (double x = -36; x < 40; x += 12) {
    cairo_move_to(cr, x, 13);
    cairo_line_to(cr, x + 5, 13);
    setColour(cr, lighter(palette::patty, 0.3));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Cheese with drips.
  wavyBand(cr, -46, 46, 2, 8, 5, 7);
  shadedOutlined(cr, palette::yellow, line);
  // Tomato slices.
  roundedRect(cr, -44, -5, 44, 9, 4.5);
  shadedOutlined(cr, palette::red, line);
  roundedRect(cr, 0, -5, 44, 9, 4.5);
  shadedOutlined(cr, palette::red, line);
  // Lettuce.
  wavyBand(cr, -50, 50, -9, -4, 7, 5);
  shadedOutlined(cr, palette::green, line);
  // Top bun dome.
  cairo_move_to(cr, -46, -7);
  cairo_curve_to(cr, -46, -44, 46, -44, 46, -7);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::bun, line);
  gloss(cr, -14, -28, 18, 7, 0.55);
  const double seeds[][2] = {{-24, -20}, {-10, -30}, {6, -24}, {20, -31}, {28, -17}, {-4, -14}};
  for (const auto& s : seeds) {
    cairo_save(cr);
    cairo_translate(cr, s[0], s[1]);
    // The tilt grows with x, from -0.08 radians at x -24 to 0.96 at x 28. The save and restore
    // stop one seed's turn from adding to the next.
    cairo_rotate(cr, 0.4 + s[0] * 0.02);
    ellipse(cr, 0, 0, 3.2, 1.7);
    flatOutlined(cr, palette::cream, 0.9);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace assetgen
