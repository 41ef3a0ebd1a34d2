// The assembly step's own buttons along the top: reset, done, background and decoration,
// shown at 0.75 between the home and sound buttons, at x 170, 270, 480 and 590. Each picture is
// its button's touch area: 134 pixels, 100.5 units at 0.75, around a tile of 84 units. Reset is
// narrower: the home button's area (143 across at full size, at x 52) ends at x 123.5, and
// reset's must end before it; 123 pixels leave 92 units, still wider than its tile.
#include <cmath>

#include "tools/assetgen/burgerscene4_art.h"

namespace assetgen {
namespace {

constexpr int kArea = 134;
constexpr int kResetWidth = 123;
constexpr int kTile = 112;

using Icon = void (*)(cairo_t*);

// Icons are drawn on a 100 x 100 face, white with the dark outline.
void resetIcon(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 50, 52, 25, -M_PI * 0.3, M_PI * 1.45);
  outlinedStroke(cr, palette::white, 9);
  // The arrow head at the arc's open end, pointing on round the circle.
  const double a = -M_PI * 0.3;
  const double x = 50 + 25 * std::cos(a), y = 52 + 25 * std::sin(a);
  cairo_move_to(cr, x - 17, y - 8);
  cairo_line_to(cr, x + 9, y - 14);
  cairo_line_to(cr, x + 6, y + 13);
  cairo_close_path(cr);
  flatOutlined(cr, palette::white, 4);
}

void doneIcon(cairo_t* cr) {
  cairo_move_to(cr, 27, 52);
  cairo_line_to(cr, 44, 69);
  cairo_line_to(cr, 74, 34);
  outlinedStroke(cr, palette::white, 11);
}

void backgroundIcon(cairo_t* cr) {
  roundedRect(cr, 20, 26, 60, 48, 6);
  flatOutlined(cr, palette::sky, 4);
  cairo_save(cr);
  roundedRect(cr, 20, 26, 60, 48, 6);
  cairo_clip(cr);
  ellipse(cr, 64, 40, 7, 7);
  setColour(cr, palette::yellow);
  cairo_fill(cr);
  cairo_move_to(cr, 14, 80);
  cairo_curve_to(cr, 30, 50, 46, 52, 58, 66);
  cairo_curve_to(cr, 66, 58, 78, 58, 86, 80);
  cairo_close_path(cr);
  flatOutlined(cr, palette::green, 3);
  cairo_restore(cr);
  roundedRect(cr, 20, 26, 60, 48, 6);
  setColour(cr, palette::white);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void decorationIcon(cairo_t* cr) {
  starPath(cr, 46, 54, 27, 12);
  shadedOutlined(cr, palette::yellow, 4);
  for (const auto& s : {std::pair{74.0, 28.0}, std::pair{78.0, 62.0}, std::pair{24.0, 26.0}}) {
    starPath(cr, s.first, s.second, 9, 3.5);
    flatOutlined(cr, palette::white, 2.5);
  }
}

void button(Output& out, const char* name, int width, Colour face, Icon icon) {
  Picture pic(width, kArea);
  cairo_t* cr = pic.cr();
  cairo_translate(cr, (width - kTile) / 2.0, (kArea - kTile) / 2.0);
  tile(cr, 4, 4, kTile - 8, kTile - 8, face);
  cairo_scale(cr, kTile / 100.0, kTile / 100.0);
  icon(cr);
  out.picture(pic, name);
}

}  // namespace

void writeAssemblyControls(Output& out) {
  button(out, "reset_btn.png", kResetWidth, palette::orange, resetIcon);
  button(out, "Done_btn.png", kArea, palette::green, doneIcon);
  button(out, "Background.png", kArea, palette::purple, backgroundIcon);
  button(out, "Decoration.png", kArea, Colour{1.0, 0.45, 0.65}, decorationIcon);
}

}  // namespace assetgen
