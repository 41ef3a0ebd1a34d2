/*
 * Draws an egg, a syrup highlight and mince lumps as cairo vector shapes at whatever size the
 * caller asks. The egg and the lump move the origin inside a save and restore, so the caller's
 * transform comes back unchanged. The syrup works on a path the caller has already built.
 */
#include "tools/assetgen/burgerscene2_food.h"

#include <cmath>

namespace assetgen::mixing {

void rawEgg(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 60, size / 60);
  cairo_move_to(cr, -62, 2);
  cairo_curve_to(cr, -66, -14, -30, -20, -8, -16);
  cairo_curve_to(cr, 18, -24, 62, -16, 60, 0);
  cairo_curve_to(cr, 66, 14, 26, 20, 4, 15);
  cairo_curve_to(cr, -22, 22, -58, 16, -62, 2);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::white, 3.5);
  ellipse(cr, 6, -3, 21, 13);
  shadedOutlined(cr, kYolk, 3.5);
  gloss(cr, 0, -8, 8, 4, 0.9);
  cairo_restore(cr);
}

void syrupRibbon(cairo_t* cr, double width) {
  // The first stroke uses up the path, so a copy is kept for the highlight. Appended under the
  // shifted origin, it lands up and left: width 20 gives a 6 pixel streak moved by 4.
  cairo_path_t* path = cairo_copy_path(cr);
  outlinedStroke(cr, kSyrup, width, 2.5);
  cairo_save(cr);
  cairo_translate(cr, -width * 0.2, -width * 0.2);
  cairo_append_path(cr, path);
  setColour(cr, lighter(kSyrup, 0.6), 0.8);
  cairo_set_line_width(cr, width * 0.3);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(path);
}

void minceLump(cairo_t* cr, double cx, double cy, double r, double turn) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  // A knobbly blob: five bulges round the centre.
  for (int i = 0; i <= 5; ++i) {
    double a = i * 2 * M_PI / 5;
    double x = r * std::cos(a), y = r * 0.8 * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      double m = a - M_PI / 5;
      // Both control points sit outside the blob, 0.3 radians either side of the midway angle,
      // which makes the bulge.
      cairo_curve_to(cr, 1.35 * r * std::cos(m - 0.3), 1.1 * r * std::sin(m - 0.3),
                     1.35 * r * std::cos(m + 0.3), 1.1 * r * std::sin(m + 0.3), x, y);
    }
  }
  cairo_close_path(cr);
  shadedOutlined(cr, kMince, 3);
  cairo_move_to(cr, -r * 0.4, -r * 0.1);
  cairo_curve_to(cr, -r * 0.1, -r * 0.4, r * 0.1, r * 0.2, r * 0.4, -r * 0.1);
  setColour(cr, darker(kMince, 0.3));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::mixing
