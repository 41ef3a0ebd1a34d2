/*
 * Paints shapes with cairo in two steps: path builders append to the context's current path, then
 * the outlining helpers fill or stroke that path and leave it empty for the next shape. A Picture
 * supplies the context, preset to round joins and caps, and saves the pixels drawn through it.
 */
#include "tools/assetgen/paint.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

// Linear in each channel and not clamped: 0.92 mixed towards 1.0 with t = 0.28 gives 0.9424.
Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour lighter(Colour c, double t) { return mix(c, palette::white, t); }

Colour darker(Colour c, double t) { return mix(c, Colour{0, 0, 0}, t); }

// Members are initialised in the order the class declares them, so surface_ must stay declared
// before cr_, which is created from it.
Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Picture::~Picture() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Picture::save(const std::string& path) const {
  cairo_surface_flush(surface_);
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(),
                 cairo_status_to_string(status));
    return false;
  }
  return true;
}

void setColour(cairo_t* cr, Colour c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capped at half the shorter side so the corner arcs cannot overlap: radius 10 on a 40 by 14 box
  // becomes 7.
  double r = std::fmin(radius, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restoring keeps the path but drops the scale, so a later stroke has an even width all round.
  cairo_restore(cr);
}

static void strokeOutline(cairo_t* cr, double outlineWidth) {
  // The fill before this preserved the path, so it must be cleared even when no outline is drawn.
  if (outlineWidth <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_stroke(cr);
}

void shadedOutlined(cairo_t* cr, Colour fill, double outlineWidth) {
  double x0, y0, x1, y1;
  // The gradient spans the path's own height: for y from 0 to 100, the pure fill colour falls at
  // 55.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, y0, 0, y1);
  Colour top = lighter(fill, 0.28);
  Colour bottom = darker(fill, 0.16);
  cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.55, fill.r, fill.g, fill.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  strokeOutline(cr, outlineWidth);
}

void flatOutlined(cairo_t* cr, Colour fill, double outlineWidth) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  strokeOutline(cr, outlineWidth);
}

void outlinedStroke(cairo_t* cr, Colour colour, double width, double outlineWidth) {
  setColour(cr, palette::outline);
  // A stroke is centred on its path, so the outline counts twice: width 8 with outline 3 is first
  // stroked 14 wide.
  cairo_set_line_width(cr, width + 2 * outlineWidth);
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Scales a unit circle and its radial gradient together. Call it with no path pending, since the
// fill would include that path too.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_restore(cr);
}

}  // namespace assetgen
