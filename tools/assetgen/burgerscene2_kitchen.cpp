// The kitchen behind the mixing bowl: a calm pale wall for the black instruction text at the top,
// a window to the left, and a wooden worktop that the mixer and the ingredients stand on.
#include <cmath>

#include "tools/assetgen/backdrop.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

constexpr int kW = 768, kH = 1024;
constexpr double kWorktopTop = 575;  // the back edge of the worktop, in screen pixels
const Colour kWall{0.84, 0.94, 0.88};
const Colour kTop{0.95, 0.78, 0.52};

void wall(cairo_t* cr) {
  verticalGradient(cr, kW, kWorktopTop, lighter(kWall, 0.55), kWall);
  // Faint wallpaper stripes: enough to read as a wall, too soft to fight the text.
  for (double x = 24; x < kW; x += 64) {
    cairo_rectangle(cr, x, 0, 22, kWorktopTop);
  }
  setColour(cr, palette::white, 0.22);
  cairo_fill(cr);
  // A low band of tiles behind the worktop.
  cairo_save(cr);
  cairo_rectangle(cr, 0, kWorktopTop - 150, kW, 150);
  cairo_clip(cr);
  tiledWall(cr, kW, kWorktopTop + 10, 50, Colour{0.62, 0.86, 0.80});
  cairo_restore(cr);
  cairo_move_to(cr, 0, kWorktopTop - 150);
  cairo_line_to(cr, kW, kWorktopTop - 150);
  setColour(cr, darker(kWall, 0.25));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void window(cairo_t* cr) {
  const double x = 44, y = 250, w = 250, h = 170;
  roundedRect(cr, x - 12, y - 12, w + 24, h + 24, 16);
  shadedOutlined(cr, palette::white, 5);
  roundedRect(cr, x, y, w, h, 8);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.82, 0.98);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.82, 0.94, 1.0);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // A hill and a cloud outside.
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, 8);
  cairo_clip(cr);
  ellipse(cr, x + w * 0.7, y + h + 40, 170, 95);
  shadedOutlined(cr, palette::green, 4);
  const double cloud[][3] = {{70, 52, 26}, {98, 44, 30}, {126, 54, 24}};
  for (const auto& c : cloud) ellipse(cr, x + c[0], y + c[1], c[2], c[2] * 0.75);
  setColour(cr, palette::white, 0.95);
  cairo_fill(cr);
  cairo_restore(cr);
  // The window bars.
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  outlinedStroke(cr, palette::white, 6, 3);
  // The sill.
  roundedRect(cr, x - 24, y + h + 8, w + 48, 18, 6);
  shadedOutlined(cr, palette::white, 4);
}

void worktop(cairo_t* cr) {
  cairo_rectangle(cr, -10, kWorktopTop, kW + 20, kH - kWorktopTop + 10);
  cairo_pattern_t* top = cairo_pattern_create_linear(0, kWorktopTop, 0, kH);
  Colour back = darker(kTop, 0.06), front = lighter(kTop, 0.12);
  cairo_pattern_add_color_stop_rgb(top, 0, back.r, back.g, back.b);
  cairo_pattern_add_color_stop_rgb(top, 1, front.r, front.g, front.b);
  cairo_set_source(cr, top);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(top);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Boards, wider towards the front as a table seen from above.
  double y = kWorktopTop, gap = 34;
  for (int i = 0; i < 8 && y < kH - 60; ++i) {
    y += gap;
    gap *= 1.22;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  setColour(cr, darker(kTop, 0.18), 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The rounded front edge.
  roundedRect(cr, -10, kH - 34, kW + 20, 50, 12);
  shadedOutlined(cr, darker(kTop, 0.12), 6);
}

}  // namespace

void writeMixingKitchen(Output& out) {
  Picture pic(kW, kH);
  cairo_t* cr = pic.cr();
  wall(cr);
  window(cr);
  worktop(cr);
  out.picture(pic, "scene_2.png");
}

}  // namespace assetgen
