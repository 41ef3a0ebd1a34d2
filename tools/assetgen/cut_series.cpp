#include "tools/assetgen/cut_series.h"

#include <string>

namespace assetgen {
namespace {

constexpr double kFleshHalf = 7;  // cut face seen on each side of the gap
constexpr double kGapHalf = 1.5;  // the see-through gap itself

void drawCut(cairo_t* cr, const SlicedItem& item, double x) {
  double top = -item.height / 2.0;
  cairo_save(cr);
  cairo_rectangle(cr, x - kFleshHalf, top, 2 * kFleshHalf, item.height);
  cairo_clip(cr);
  // Two cut faces, the left one lit, so the slit reads as depth.
  cairo_save(cr);
  cairo_rectangle(cr, x - kFleshHalf, top, kFleshHalf, item.height);
  cairo_clip(cr);
  item.shapePath(cr);
  setColour(cr, lighter(item.flesh, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, x, top, kFleshHalf, item.height);
  cairo_clip(cr);
  item.shapePath(cr);
  setColour(cr, item.flesh);
  cairo_fill(cr);
  cairo_restore(cr);
  // Keep the silhouette closed over the faces, then open the gap through everything.
  cairo_save(cr);
  cairo_rectangle(cr, x - kFleshHalf, top, 2 * kFleshHalf, item.height);
  cairo_clip(cr);
  item.shapePath(cr);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, item.outlineWidth);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, x - kGapHalf, top, 2 * kGapHalf, item.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void writeCutSeries(Output& out, const SlicedItem& item) {
  for (size_t shown = 0; shown <= item.cutsX.size(); ++shown) {
    Picture pic(item.width, item.height);
    cairo_t* cr = pic.cr();
    cairo_translate(cr, item.width / 2.0, item.height / 2.0);
    item.drawWhole(cr);
    for (size_t i = 0; i < shown; ++i) drawCut(cr, item, item.cutsX[i] - kItemCentreX);
    out.picture(pic, std::string(item.prefix) + std::to_string(shown + 1) + ".png");
  }
}

}  // namespace assetgen
