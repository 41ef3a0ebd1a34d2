// The scrolling strips of the assembly step: the bar behind them, the close mark, the nine
// ingredient buttons and the seven bun buttons (the decoration buttons are the decorations).
//
// Where the rows land. A strip of content W x H, with the view rectangle (0, 815, 768, 920),
// adds its button panel with addChildWithSize and AlignCenter: margin_y = 0.025 x 920 = 23,
// and the panel's origin (a menu is a layer, so its anchor does not move it) goes to
// (W / 2, H - 23 - h / 2) inside the strip, h being the panel's height: the unscaled height of
// the button the panel is sized from. The engine menu centres its row on that origin, and the
// strip stands at (0, 60) or (0, 190), so on the screen the row's middle is at
//   ingredients  60 + 890 - 23 - 114 / 2 (cheesebtn)  = 870, on the bar at (383, 870)
//   buns         60 + 890 - 23 - 154 / 2 (burgerbtn1) = 850, on the bar at (383, 850)
//   decorations 190 + 910 - 23 - 430 / 2 (decorate1)  = 862, between the two bar places
// Across, the row (buttons at their scale, 85 between neighbours) is centred on the strip's
// x = W / 2, and the strip scrolls between x = 0 and x = 768 - W. Its first button is whole
// at 0 and its last at 768 - W only while the row is no wider than W; each row is a little
// narrower, leaving a margin at both ends:
//   ingredients 9 x 168 + 8 x 85                            = 2192 of 2250, 29 at each end
//   buns        7 x 170 + 6 x 85                            = 1700 of 1750, 25
//   decorations 580 x 0.2 + 7 x 580 x 0.3 + 7 x 85          = 1929 of 2000, 35.5
#include <cmath>
#include <string>

#include "tools/assetgen/burger_parts.h"
#include "tools/assetgen/burgerscene4_art.h"
#include "tools/assetgen/onion_rings.h"

namespace assetgen {
namespace {

constexpr int kItemW = 168, kItemH = 114;
constexpr int kBunW = 170, kBunH = 154;
// The bar is shown squashed to 0.65 of its height; it is drawn in its shown proportions.
constexpr double kBarSquash = 0.65;

using Icon = void (*)(cairo_t*);

void pattyIcon(cairo_t* cr) {
  ellipse(cr, 0, 0, 46, 38);
  shadedOutlined(cr, palette::patty, 4);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, i * 15 - 12, -22 + std::abs(i) * 4);
    cairo_line_to(cr, i * 15 + 12, 22 - std::abs(i) * 4);
  }
  setColour(cr, darker(palette::patty, 0.45));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gloss(cr, -16, -18, 18, 8, 0.45);
}

// A little heap of the fried onion rings that the button lays on the burger, fat and
// speckled with pepper.
void onionIcon(cairo_t* cr) {
  const double rings[][3] = {{-20, 10, 29}, {22, 12, 27}, {0, -10, 31}};
  int seed = 0;
  for (const auto& r : rings) {
    onionRing(cr, r[0], r[1] + 4, r[2], r[2] * 0.8, 13, 4, darker(kFriedOnion, 0.25));
    onionRing(cr, r[0], r[1], r[2], r[2] * 0.8, 13, 4, kFriedOnion);
    for (int k = 0; k < 6; ++k, ++seed) {
      const double a = seed * 2.4;
      ellipse(cr, r[0] + (r[2] - 6.5) * std::cos(a), r[1] + (r[2] * 0.8 - 5.5) * std::sin(a), 1.8,
              1.8);
    }
    setColour(cr, Colour{0.12, 0.10, 0.09});
    cairo_fill(cr);
  }
}

void leafIcon(cairo_t* cr) {
  const int frills = 14;
  for (int i = 0; i <= frills; ++i) {
    double a = M_PI * 2 * i / frills;
    double r = 40 + 6 * std::cos(i * 2.0);
    double x = 1.15 * r * std::cos(a), y = 0.85 * r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      double m = a - M_PI / frills;
      cairo_curve_to(cr, 1.15 * (r + 10) * std::cos(m - 0.1), 0.85 * (r + 10) * std::sin(m - 0.1),
                     1.15 * (r + 10) * std::cos(m + 0.1), 0.85 * (r + 10) * std::sin(m + 0.1), x,
                     y);
    }
  }
  cairo_close_path(cr);
  shadedOutlined(cr, palette::green, 4);
  cairo_move_to(cr, -40, 18);
  cairo_curve_to(cr, -10, 4, 10, -6, 42, -16);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, i * 14, 2 - i * 4.5);
    cairo_line_to(cr, i * 14 - 8, -22 - i * 3);
    cairo_move_to(cr, i * 14, 2 - i * 4.5);
    cairo_line_to(cr, i * 14 + 8, 24 - i * 4);
  }
  setColour(cr, lighter(palette::green, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void tomatoIcon(cairo_t* cr) {
  ellipse(cr, 0, 0, 42, 42);
  shadedOutlined(cr, Colour{0.90, 0.14, 0.12}, 4);
  ellipse(cr, 0, 0, 35, 35);
  setColour(cr, Colour{1.0, 0.42, 0.36});
  cairo_fill(cr);
  for (int k = 0; k < 5; ++k) {
    double a = k * 2 * M_PI / 5 - M_PI / 2;
    ellipse(cr, 20 * std::cos(a), 20 * std::sin(a), 9, 9);
    setColour(cr, Colour{0.80, 0.10, 0.10});
    cairo_fill(cr);
    ellipse(cr, 20 * std::cos(a), 20 * std::sin(a), 3.5, 2.5);
    setColour(cr, Colour{1.0, 0.90, 0.45});
    cairo_fill(cr);
  }
  ellipse(cr, 0, 0, 8, 8);
  setColour(cr, Colour{1.0, 0.65, 0.58});
  cairo_fill(cr);
  gloss(cr, -14, -22, 14, 7, 0.5);
}

void chickenIcon(cairo_t* cr) {
  // A drumstick: the bone pokes out to the lower left of the crispy meat.
  cairo_save(cr);
  cairo_rotate(cr, -0.6);
  for (double y : {-7.0, 7.0}) {
    ellipse(cr, -52, y, 9, 9);
  }
  roundedRect(cr, -54, -6, 30, 12, 6);
  flatOutlined(cr, palette::cream, 4);
  cairo_move_to(cr, -24, -10);
  cairo_curve_to(cr, -6, -34, 50, -36, 52, 0);
  cairo_curve_to(cr, 50, 36, -6, 34, -24, 10);
  cairo_close_path(cr);
  shadedOutlined(cr, Colour{0.93, 0.58, 0.18}, 4);
  gloss(cr, 14, -14, 20, 7, 0.5);
  cairo_restore(cr);
}

void cheeseIcon(cairo_t* cr) {
  const Colour cheese{1.0, 0.80, 0.16};
  // A wedge seen from its cut face: the triangle with holes, its rind going back behind it.
  cairo_move_to(cr, -52, 30);
  cairo_line_to(cr, 46, -32);
  cairo_line_to(cr, 58, -38);
  cairo_line_to(cr, -38, 22);
  cairo_close_path(cr);
  shadedOutlined(cr, lighter(cheese, 0.3), 4);
  cairo_move_to(cr, 46, 30);
  cairo_line_to(cr, 46, -32);
  cairo_line_to(cr, 58, -38);
  cairo_line_to(cr, 58, 24);
  cairo_close_path(cr);
  shadedOutlined(cr, darker(cheese, 0.15), 4);
  cairo_move_to(cr, -52, 30);
  cairo_line_to(cr, 46, 30);
  cairo_line_to(cr, 46, -32);
  cairo_close_path(cr);
  shadedOutlined(cr, cheese, 4);
  const double holes[][3] = {{18, 14, 8}, {32, -12, 6}, {-14, 20, 5.5}, {34, 20, 4}, {8, -2, 4}};
  for (const auto& h : holes) {
    ellipse(cr, h[0], h[1], h[2], h[2] * 0.85);
    flatOutlined(cr, Colour{0.93, 0.60, 0.06}, 2);
  }
}

void cucumberIcon(cairo_t* cr) {
  for (double x : {18.0, -18.0}) {
    ellipse(cr, x, x * 0.3, 32, 32);
    shadedOutlined(cr, Colour{0.18, 0.52, 0.16}, 4);
    ellipse(cr, x, x * 0.3, 26, 26);
    setColour(cr, Colour{0.80, 0.93, 0.55});
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) {
      double a = k * M_PI / 3;
      ellipse(cr, x + 11 * std::cos(a), x * 0.3 + 11 * std::sin(a), 3.5, 2.2);
    }
    setColour(cr, Colour{0.95, 0.99, 0.80});
    cairo_fill(cr);
  }
}

void ketchupIcon(cairo_t* cr) {
  cairo_rotate(cr, 0.35);
  cairo_scale(cr, 0.4, 0.4);
  drawKetchupBottle(cr, 0);
}

void bunIcon(cairo_t* cr) {
  cairo_scale(cr, 0.34, 0.34);
  cairo_translate(cr, 0, 8);
  drawBunBottom(cr);
  cairo_translate(cr, 0, -4);
  drawBunTop(cr, 1);
}

void ingredientButton(Output& out, const char* name, Icon icon) {
  Picture pic(kItemW, kItemH);
  tile(pic.cr(), 4, 4, kItemW - 8, kItemH - 8, Colour{1.0, 0.97, 0.86});
  cairo_translate(pic.cr(), kItemW / 2.0, kItemH / 2.0);
  cairo_scale(pic.cr(), 1.12, 1.12);
  icon(pic.cr());
  out.picture(pic, name);
}

void bunButton(Output& out, int style) {
  Picture pic(kBunW, kBunH);
  cairo_t* cr = pic.cr();
  // The bar behind the bun row is 124 units high: the tile keeps inside it.
  tile(cr, 8, 16, kBunW - 16, kBunH - 32, Colour{0.80, 0.93, 1.0});
  cairo_translate(cr, kBunW / 2.0, kBunH / 2.0 + 26);
  cairo_scale(cr, 0.46, 0.46);
  drawBunTop(cr, style);
  out.picture(pic, "burgerbtn" + std::to_string(style) + ".png");
}

// The bar behind a strip, 770 wide at (383, y): a long rounded shelf across the whole screen.
void bar(Output& out) {
  const int w = 770, h = 200;
  const double shown = h * kBarSquash;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  cairo_scale(cr, 1, 1 / kBarSquash);
  roundedRect(cr, 4, 8, w - 8, shown - 10, 28);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  roundedRect(cr, 4, 4, w - 8, shown - 12, 28);
  shadedOutlined(cr, Colour{0.98, 0.55, 0.30}, 5);
  roundedRect(cr, 14, 13, w - 28, shown - 30, 20);
  shadedOutlined(cr, Colour{1.0, 0.86, 0.62}, 3);
  roundedRect(cr, 22, 20, w - 44, shown - 44, 14);
  setColour(cr, palette::white, 0.7);
  const double dashes[] = {10, 8};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  out.picture(pic, "penalhori.png");
}

// The close mark stands at (737, 770) at 0.7, so its disc (27 units round) keeps within the
// screen's right edge. The picture is its touch area: 144 pixels tall (100.8 units at 0.7),
// but only 88 wide (61.6 units), so that it ends left of x 706.2 and keeps off the bun
// strip's third button, which reaches x 705 while the strip stands at its start.
void closeMark(Output& out) {
  const int width = 88, height = 144;
  const double r = 39;
  Picture pic(width, height);
  cairo_t* cr = pic.cr();
  const double cx = width / 2.0, c = height / 2.0;
  ellipse(cr, cx, c + 3, r, r);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  ellipse(cr, cx, c, r, r);
  shadedOutlined(cr, palette::red, 5);
  gloss(cr, cx - 10, c - 18, 18, 8, 0.5);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx - 15, c - 15 * side);
    cairo_line_to(cr, cx + 15, c + 15 * side);
  }
  outlinedStroke(cr, palette::white, 8);
  out.picture(pic, "close_btn.png");
}

}  // namespace

void writeAssemblyStrips(Output& out) {
  const std::pair<const char*, Icon> ingredients[] = {
      {"burgerbtn.png", bunIcon},       {"tikkibtn.png", pattyIcon},
      {"onionbtn.png", onionIcon},      {"leaf1btn.png", leafIcon},
      {"tomatobtn.png", tomatoIcon},    {"chickenbtn.png", chickenIcon},
      {"cheesebtn.png", cheeseIcon},    {"kakdibtn.png", cucumberIcon},
      {"btn_ketchup.png", ketchupIcon},
  };
  for (const auto& [name, icon] : ingredients) ingredientButton(out, name, icon);
  for (int style = 1; style <= kBunTopStyles; ++style) bunButton(out, style);
  bar(out);
  closeMark(out);
}

}  // namespace assetgen
