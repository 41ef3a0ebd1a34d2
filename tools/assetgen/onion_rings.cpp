/*
 * Builds a flattened ring from two ellipses and paints it in layers: shaded band, browned inner
 * edge, then shine. The ellipses run in opposite directions, so under the winding rule they cancel
 * out in the middle. Each layer consumes its path before the next is built.
 */
#include "tools/assetgen/onion_rings.h"

#include <cmath>

namespace assetgen {

void onionRingPath(cairo_t* cr, double cx, double cy, double rx, double ry, double band) {
  // Both inner radii shrink by the same ratio, which needs band < rx: 40 by 20 with band 10 leaves
  // 30 by 15.
  const double irx = rx - band, iry = ry - band * ry / rx;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, irx, iry);
  cairo_arc_negative(cr, 0, 0, 1, 0, -2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void onionRing(cairo_t* cr, double cx, double cy, double rx, double ry, double band, double outline,
               Colour colour) {
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  onionRingPath(cr, cx, cy, rx, ry, band);
  shadedOutlined(cr, colour, outline);
  // Browned where the ring lay on the pan: its inner edge, just inside the outline.
  const double inner = band * 0.5;
  ellipse(cr, cx, cy, rx - band + inner * 0.55, ry - (band - inner * 0.55) * ry / rx);
  setColour(cr, darker(colour, 0.32), 0.75);
  cairo_set_line_width(cr, std::fmax(1.5, band * 0.22));
  cairo_stroke(cr);
  // A shine along the upper side of the band.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx - band * 0.45, ry - band * 0.45 * ry / rx);
  cairo_arc(cr, 0, 0, 1, M_PI * 1.15, M_PI * 1.55);
  // Undoes the scale before the stroke, so the line width isn't stretched with the ellipse.
  cairo_restore(cr);
  setColour(cr, palette::white, 0.7);
  cairo_set_line_width(cr, std::fmax(1.2, band * 0.2));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
