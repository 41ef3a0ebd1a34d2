// The cutting-board kitchen: background, board, knife and the hidden stroke targets.
#include <cmath>

#include "tools/assetgen/backdrop.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

void kitchenBackground(Output& out) {
  const int w = 768, h = 1024;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  // The instruction text sits at the top, black on the light tiles.
  tiledWall(cr, w, 330, 96, Colour{0.99, 0.86, 0.55});
  counter(cr, w, h, 300);
  out.picture(pic, "scene_3.png");
}

void cuttingBoard(Output& out) {
  const int w = 700, h = 520;
  const Colour wood = palette::wood;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  roundedRect(cr, 8, 16, w - 14, h - 20, 46);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  roundedRect(cr, 5, 5, w - 12, h - 14, 46);
  shadedOutlined(cr, wood, 7);
  // Grain: long soft waves across the board, clipped to its face.
  cairo_save(cr);
  roundedRect(cr, 12, 12, w - 26, h - 28, 40);
  cairo_clip(cr);
  for (int i = 0; i < 9; ++i) {
    double y = 45 + i * 52;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x < w; x += 140) {
      double lift = ((i + static_cast<int>(x / 140)) % 2 ? 9 : -9);
      cairo_curve_to(cr, x + 45, y + lift, x + 95, y - lift, x + 140, y);
    }
  }
  setColour(cr, darker(wood, 0.18), 0.45);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  roundedRect(cr, 16, 14, w - 34, h - 34, 38);
  setColour(cr, lighter(wood, 0.35), 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Hanging hole in the corner.
  ellipse(cr, w - 58, 52, 17, 17);
  flatOutlined(cr, darker(wood, 0.45), 5);
  out.picture(pic, "cuttingboard.png");
}

// Held by its point: the game hangs the picture's centre 230 below the finger and tests the
// stroke 10 above it, so the blade points up with its tip at the top edge, right at the finger,
// and the blade lies along the cut line where the child drags. The handle hangs below. At rest
// the picture's centre stands 8 units from the screen's right edge, so the knife is drawn to
// the left of the line through its tip: the straight edge runs down that line and everything
// else lies left of it, and the resting knife stays whole on the screen.
void knife(Output& out) {
  const int w = 100, h = 460;
  const double cx = w / 2.0;
  const double tip_x = cx + 2;    // the knife's centre is 2 left of the finger
  const double edge = tip_x + 2;  // the straight cutting edge, just right of the finger
  const double spine = edge - 48;
  const double heel = 292;  // where the blade meets the bolster
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  // Blade: the straight edge on the right, the spine on the left sweeping up in a curve to
  // the point at the top.
  cairo_move_to(cr, edge, heel);
  cairo_line_to(cr, edge, 40);
  cairo_curve_to(cr, edge, 22, tip_x + 1, 10, tip_x, 5);
  cairo_curve_to(cr, spine + 20, 40, spine, 90, spine, 150);
  cairo_line_to(cr, spine, heel);
  cairo_close_path(cr);
  cairo_pattern_t* metal = cairo_pattern_create_linear(spine, 0, edge, 0);
  cairo_pattern_add_color_stop_rgb(metal, 0, 0.62, 0.67, 0.73);
  cairo_pattern_add_color_stop_rgb(metal, 0.55, 0.93, 0.95, 0.98);
  cairo_pattern_add_color_stop_rgb(metal, 1, 0.72, 0.77, 0.83);
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The sharp edge: a bright bevel just inside the right side, up to the point.
  cairo_move_to(cr, edge - 8, heel - 10);
  cairo_line_to(cr, edge - 8, 48);
  cairo_curve_to(cr, edge - 8, 34, tip_x - 3, 24, tip_x - 3, 20);
  setColour(cr, palette::white, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Bolster, then the handle with its rivets, under the blade's middle.
  const double middle = (spine + edge) / 2;
  roundedRect(cr, spine - 2, heel - 4, edge - spine + 2, 24, 8);
  shadedOutlined(cr, palette::steel, 5);
  roundedRect(cr, middle - 22, heel + 16, 44, h - heel - 20, 20);
  shadedOutlined(cr, palette::red, 5);
  gloss(cr, middle - 8, heel + 80, 7, 46, 0.45);
  for (double y : {heel + 48, heel + 92, heel + 136}) {
    ellipse(cr, middle, y, 6, 6);
    flatOutlined(cr, palette::steel, 3);
  }
  out.picture(pic, "knief.png");
}

// The stroke targets are never shown; their picture size alone is how close a stroke must pass.
void dot(Output& out, const char* name, int size, Colour colour) {
  Picture pic(size, size);
  ellipse(pic.cr(), size / 2.0, size / 2.0, size / 6.0, size / 6.0);
  flatOutlined(pic.cr(), colour, 2);
  out.picture(pic, name);
}

}  // namespace

void writeKitchenArt(Output& out) {
  kitchenBackground(out);
  cuttingBoard(out);
  knife(out);
  dot(out, "pimpls.png", 60, palette::yellow);
  dot(out, "1_1.png", 60, palette::green);
  dot(out, "2_2.png", 60, palette::green);
  dot(out, "3_3.png", 60, palette::green);
  dot(out, "4_4.png", 60, palette::green);
  dot(out, "Icon-Small.png", 29, palette::red);
}

}  // namespace assetgen
