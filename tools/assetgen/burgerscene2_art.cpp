/*
 * Places pictures and tipped items in screen pixels, y down, and builds the bowl's paths.
 * useScreenSpace sets up the picture first, then holdItem moves into an item's own coordinates.
 * onScreen works out the same move by hand, so that fillLevel can find the level belowLevelPath
 * takes.
 */
#include "tools/assetgen/burgerscene2_art.h"

#include <algorithm>
#include <cmath>

namespace assetgen::mixing {

void useScreenSpace(cairo_t* cr, const Picture& pic, Spot at) {
  cairo_translate(cr, pic.width() / 2.0 - at.x, pic.height() / 2.0 - screenY(at.y));
}

void holdItem(cairo_t* cr, Spot at, Pose pose) {
  // Translating before rotating turns the item about its own centre; onScreen must match this
  // order.
  cairo_translate(cr, at.x + pose.dx, screenY(at.y) + pose.dy);
  cairo_rotate(cr, pose.tilt * M_PI / 180);
}

Point onScreen(Spot at, Pose pose, Point local) {
  double a = pose.tilt * M_PI / 180;
  return {at.x + pose.dx + local.x * std::cos(a) - local.y * std::sin(a),
          screenY(at.y) + pose.dy + local.x * std::sin(a) + local.y * std::cos(a)};
}

double fillLevel(Spot at, Pose pose, double halfWidth, double top, double bottom, double fill) {
  double low = -1e9, high = 1e9;
  for (double x : {-halfWidth, halfWidth}) {
    for (double y : {top, bottom}) {
      double sy = onScreen(at, pose, {x, y}).y;
      low = std::max(low, sy);
      high = std::min(high, sy);
    }
  }
  // `low` is the largest y: corners from 700 to 800 at fill 0.25 give 775.
  return low - fill * (low - high);
}

void belowLevelPath(cairo_t* cr, const cairo_matrix_t& screen, double level) {
  cairo_save(cr);
  // The path outlives the restore, so its edge stays level under a tilted item.
  cairo_set_matrix(cr, &screen);
  cairo_rectangle(cr, -kScreenHeight, level, 3 * kScreenHeight, 2 * kScreenHeight);
  cairo_restore(cr);
}

Point bezier(Point a, Point c, Point b, double t) {
  double u = 1 - t;
  return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

void bowlOpeningPath(cairo_t* cr) {
  ellipse(cr, kRimX, kRimY, kRimRx - kLip, kRimRy - kLip * 0.55);
}

void bowlSilhouettePath(cairo_t* cr) {
  const double left = kRimX - kRimRx, right = kRimX + kRimRx;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kRimX, kRimY);
  cairo_scale(cr, kRimRx, kRimRy);
  // With y down this is the upper half, left to right, ending where the next curve starts.
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_curve_to(cr, right, kRimY + 70, right - 45, kFootY - 14, right - 115, kFootY - 12);
  cairo_line_to(cr, left + 115, kFootY - 12);
  cairo_curve_to(cr, left + 45, kFootY - 14, left, kRimY + 70, left, kRimY);
  cairo_close_path(cr);
}

}  // namespace assetgen::mixing
