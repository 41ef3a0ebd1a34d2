// The decorations: decorate1 to decorate7 stand beside the burger, and the decoration strip
// shows them, with decorate0 (no decoration), as its buttons.
//
// Every picture is kDecorationWidth x kDecorationHeight (580 x 430), the size the strip's row
// needs (see burgerscene4_strips.cpp), but decorate0, which is taller; a decoration fills only the
// part of it that lands beside the burger. Left ones (1, 2, 5) stand at (35, 282) at 0.7, so the
// screen's x 8 to 161 is picture x 252 to 470 and their base (y 163) is picture y 385. Right ones
// stand at (715, 180), 4 and 6 at 0.7 (screen x 582 to 757 is picture x 100 to 350, base y 50 is
// picture y 400), 3 and 7 at 0.6 (x 60 to 360, base y 63 at picture y 410). Outside those parts the
// pictures are clear.
#include <cmath>

#include "tools/assetgen/burgerscene4_art.h"

namespace assetgen {
namespace {

constexpr int kW = kDecorationWidth, kH = kDecorationHeight;
constexpr int kNoDecorationHeight = 500;
constexpr double kLine = 7;

void shadow(cairo_t* cr, double cx, double baseY, double rx) {
  ellipse(cr, cx, baseY, rx, rx * 0.16);
  setColour(cr, palette::outline, 0.22);
  cairo_fill(cr);
}

void cherry(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.6, cx + r * 0.9, cy - r * 2.2, cx + r * 1.3,
                 cy - r * 2.4);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  ellipse(cr, cx, cy, r, r);
  shadedOutlined(cr, palette::red, 5);
  gloss(cr, cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.25, 0.8);
}

void straw(cairo_t* cr, double x0, double y0, double x1, double y1, Colour stripe) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  outlinedStroke(cr, palette::white, 14);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, 14);
  const double dashes[] = {14, 14};
  cairo_set_dash(cr, dashes, 2, 0);
  setColour(cr, stripe);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A cup that widens to the top, from `top` to `base` around cx.
void taperedPath(cairo_t* cr, double cx, double top, double base, double topHalf, double baseHalf) {
  cairo_move_to(cr, cx - topHalf, top);
  cairo_line_to(cr, cx + topHalf, top);
  cairo_line_to(cr, cx + baseHalf, base - 10);
  cairo_curve_to(cr, cx + baseHalf, base, cx + baseHalf - 10, base, cx + baseHalf - 14, base);
  cairo_line_to(cr, cx - baseHalf + 14, base);
  cairo_curve_to(cr, cx - baseHalf + 10, base, cx - baseHalf, base, cx - baseHalf, base - 10);
  cairo_close_path(cr);
}

// 1: a fizzy drink in a striped paper cup with a lid and a straw.
void sodaCup(cairo_t* cr) {
  const double cx = 361, top = 128, base = 385;
  shadow(cr, cx, base, 80);
  straw(cr, cx + 10, 120, cx + 52, 36, palette::red);
  taperedPath(cr, cx, top, base, 92, 66);
  shadedOutlined(cr, palette::white, kLine);
  cairo_save(cr);
  taperedPath(cr, cx, top, base, 92, 66);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    double x = cx + i * 40;
    cairo_move_to(cr, x - 10, top);
    cairo_line_to(cr, x + 10, top);
    cairo_line_to(cr, x + 8 - i * 3, base);
    cairo_line_to(cr, x - 8 - i * 3, base);
    cairo_close_path(cr);
  }
  setColour(cr, palette::red);
  cairo_fill(cr);
  cairo_restore(cr);
  taperedPath(cr, cx, top, base, 92, 66);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // A round badge with a star, and the lid.
  ellipse(cr, cx, 250, 38, 38);
  flatOutlined(cr, palette::yellow, 5);
  starPath(cr, cx, 252, 24, 10);
  flatOutlined(cr, palette::white, 4);
  roundedRect(cr, cx - 100, 108, 200, 28, 14);
  shadedOutlined(cr, palette::white, kLine);
  cairo_move_to(cr, cx - 70, 110);
  cairo_curve_to(cr, cx - 60, 86, cx + 60, 86, cx + 70, 110);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::white, kLine);
  gloss(cr, cx - 45, 200, 14, 60, 0.5);
}

// 2: a strawberry milkshake with cream, a cherry and a straw.
void milkshake(cairo_t* cr) {
  const double cx = 361, base = 385;
  const Colour pink{1.0, 0.62, 0.74};
  shadow(cr, cx, base, 70);
  straw(cr, cx + 26, 150, cx + 70, 40, palette::blue);
  // Foot and stem.
  ellipse(cr, cx, base - 12, 62, 14);
  shadedOutlined(cr, Colour{0.85, 0.93, 1.0}, kLine);
  roundedRect(cr, cx - 12, 300, 24, 72, 8);
  shadedOutlined(cr, Colour{0.85, 0.93, 1.0}, kLine);
  // The glass full of shake.
  cairo_move_to(cr, cx - 90, 170);
  cairo_line_to(cr, cx + 90, 170);
  cairo_curve_to(cr, cx + 86, 260, cx + 50, 300, cx, 306);
  cairo_curve_to(cr, cx - 50, 300, cx - 86, 260, cx - 90, 170);
  cairo_close_path(cr);
  shadedOutlined(cr, pink, kLine);
  gloss(cr, cx - 52, 215, 14, 34, 0.6);
  // Whipped cream in three puffs, and the cherry.
  for (const auto& p : {std::pair{-50.0, 160.0}, std::pair{50.0, 160.0}, std::pair{0.0, 134.0}}) {
    ellipse(cr, cx + p.first, p.second, 52, 36);
    shadedOutlined(cr, palette::white, kLine);
  }
  cherry(cr, cx - 6, 92, 22);
}

// 5: golden fries in a red carton with a smile.
void fries(cairo_t* cr) {
  const double cx = 361, base = 385;
  shadow(cr, cx, base, 86);
  const Colour fry{1.0, 0.80, 0.25};
  for (int i = 0; i < 9; ++i) {
    double x = cx - 76 + i * 19;
    double top = 70 + ((i * 37) % 5) * 16;
    cairo_save(cr);
    cairo_translate(cr, x, 240);
    cairo_rotate(cr, (i - 4) * 0.035);
    roundedRect(cr, -11, top - 240, 22, 260 - top, 5);
    cairo_restore(cr);
    shadedOutlined(cr, fry, 5);
  }
  cairo_move_to(cr, cx - 100, 206);
  cairo_curve_to(cr, cx - 50, 236, cx + 50, 236, cx + 100, 206);
  cairo_line_to(cr, cx + 74, base);
  cairo_line_to(cr, cx - 74, base);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::red, kLine);
  // A smile on the carton.
  for (double x : {-30.0, 30.0}) {
    ellipse(cr, cx + x, 284, 8, 11);
    setColour(cr, palette::outline);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - 34, 316);
  cairo_curve_to(cr, cx - 16, 340, cx + 16, 340, cx + 34, 316);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  gloss(cr, cx - 54, 262, 12, 34, 0.45);
}

// 3: an ice cream sundae in a glass cup on a foot.
void sundae(cairo_t* cr) {
  const double cx = 210, base = 410;
  shadow(cr, cx, base, 100);
  ellipse(cr, cx, base - 16, 86, 18);
  shadedOutlined(cr, Colour{0.85, 0.93, 1.0}, kLine);
  roundedRect(cr, cx - 16, 300, 32, 96, 10);
  shadedOutlined(cr, Colour{0.85, 0.93, 1.0}, kLine);
  // Three scoops: mint, strawberry, vanilla, with a wafer.
  cairo_save(cr);
  cairo_translate(cr, cx + 70, 120);
  cairo_rotate(cr, 0.45);
  roundedRect(cr, -16, -70, 32, 110, 6);
  cairo_restore(cr);
  shadedOutlined(cr, Colour{0.93, 0.72, 0.40}, 6);
  const struct {
    double x, y, r;
    Colour c;
  } scoops[] = {{-62, 196, 62, Colour{0.60, 0.90, 0.70}},
                {62, 196, 62, Colour{1.0, 0.62, 0.74}},
                {0, 140, 68, Colour{1.0, 0.95, 0.80}}};
  for (const auto& s : scoops) {
    ellipse(cr, cx + s.x, s.y, s.r, s.r * 0.9);
    shadedOutlined(cr, s.c, kLine);
    gloss(cr, cx + s.x - s.r * 0.35, s.y - s.r * 0.4, s.r * 0.3, s.r * 0.18, 0.6);
  }
  cherry(cr, cx + 4, 70, 26);
  // The cup, in front of the scoops.
  cairo_move_to(cr, cx - 140, 220);
  cairo_line_to(cr, cx + 140, 220);
  cairo_curve_to(cr, cx + 130, 290, cx + 70, 312, cx, 312);
  cairo_curve_to(cr, cx - 70, 312, cx - 130, 290, cx - 140, 220);
  cairo_close_path(cr);
  shadedOutlined(cr, Colour{0.80, 0.92, 1.0}, kLine);
  gloss(cr, cx - 70, 248, 34, 12, 0.7);
}

// 4: a cupcake with a swirl of frosting and a cherry.
void cupcake(cairo_t* cr) {
  const double cx = 225, base = 400;
  shadow(cr, cx, base, 100);
  taperedPath(cr, cx, 250, base, 108, 82);
  shadedOutlined(cr, palette::sky, kLine);
  cairo_save(cr);
  taperedPath(cr, cx, 250, base, 108, 82);
  cairo_clip(cr);
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, cx + i * 26, 250);
    cairo_line_to(cr, cx + i * 20, base);
  }
  setColour(cr, darker(palette::sky, 0.25));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
  const Colour frosting{1.0, 0.70, 0.82};
  const double puffs[][3] = {{-70, 240, 50}, {70, 240, 50}, {0, 236, 64},
                             {-38, 186, 50}, {38, 186, 50}, {0, 142, 46}};
  for (const auto& p : puffs) {
    ellipse(cr, cx + p[0], p[1], p[2], p[2] * 0.75);
    shadedOutlined(cr, frosting, kLine);
  }
  const Colour colours[] = {palette::yellow, palette::blue, palette::green, palette::white};
  for (int i = 0; i < 14; ++i) {
    double x = cx - 80 + (i * 47) % 160, y = 160 + (i * 29) % 90;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, i * 0.9);
    roundedRect(cr, -9, -3, 18, 6, 3);
    cairo_restore(cr);
    setColour(cr, colours[i % 4]);
    cairo_fill(cr);
  }
  cherry(cr, cx + 2, 96, 26);
}

// 6: a pink donut with sprinkles, standing on its edge.
void donut(cairo_t* cr) {
  const double cx = 225, cy = 264, r = 134;
  shadow(cr, cx, 400, 90);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ellipse(cr, cx, cy, r, r);
  ellipse(cr, cx, cy, r * 0.34, r * 0.34);
  shadedOutlined(cr, Colour{0.93, 0.66, 0.35}, kLine);
  // The icing, with a wavy edge, leaves a rim of dough showing.
  const int steps = 120;
  for (int i = 0; i <= steps; ++i) {
    double a = 2 * M_PI * i / steps;
    double rr = r * (0.86 + 0.05 * std::sin(a * 9));
    double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  ellipse(cr, cx, cy, r * 0.42, r * 0.42);
  shadedOutlined(cr, Colour{1.0, 0.50, 0.72}, 5);
  cairo_restore(cr);
  const Colour colours[] = {palette::yellow, palette::white, palette::blue, palette::green};
  for (int i = 0; i < 22; ++i) {
    double a = i * 2.4;
    double rr = r * (0.55 + 0.25 * ((i * 7) % 5) / 4.0);
    cairo_save(cr);
    cairo_translate(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    cairo_rotate(cr, i * 1.3);
    roundedRect(cr, -9, -3, 18, 6, 3);
    cairo_restore(cr);
    setColour(cr, colours[i % 4]);
    cairo_fill(cr);
  }
  gloss(cr, cx - 50, cy - 70, 36, 16, 0.6);
}

// 7: a smiling sunflower in a flower pot.
void sunflower(cairo_t* cr) {
  const double cx = 210, base = 410;
  shadow(cr, cx, base, 90);
  cairo_move_to(cr, cx, 300);
  cairo_curve_to(cr, cx - 10, 250, cx + 12, 200, cx, 140);
  outlinedStroke(cr, palette::green, 14);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx, 262 - side * 16);
    cairo_curve_to(cr, cx + side * 30, 220, cx + side * 80, 226, cx + side * 96, 250);
    cairo_curve_to(cr, cx + side * 70, 276, cx + side * 30, 280, cx, 262 - side * 16);
    cairo_close_path(cr);
    shadedOutlined(cr, palette::green, 6);
  }
  // The head: petals round a brown middle with a face.
  const double hy = 120;
  for (int i = 0; i < 14; ++i) {
    double a = i * 2 * M_PI / 14;
    cairo_save(cr);
    cairo_translate(cr, cx + 78 * std::cos(a), hy + 78 * std::sin(a));
    cairo_rotate(cr, a);
    ellipse(cr, 0, 0, 34, 17);
    cairo_restore(cr);
    shadedOutlined(cr, palette::yellow, 5);
  }
  ellipse(cr, cx, hy, 58, 58);
  shadedOutlined(cr, Colour{0.55, 0.33, 0.16}, kLine);
  for (double x : {-20.0, 20.0}) {
    ellipse(cr, cx + x, hy - 10, 7, 9);
    setColour(cr, palette::outline);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - 24, hy + 14);
  cairo_curve_to(cr, cx - 10, hy + 32, cx + 10, hy + 32, cx + 24, hy + 14);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The pot with its rim.
  taperedPath(cr, cx, 318, base, 88, 66);
  shadedOutlined(cr, Colour{0.88, 0.45, 0.25}, kLine);
  roundedRect(cr, cx - 104, 294, 208, 40, 12);
  shadedOutlined(cr, Colour{0.92, 0.52, 0.30}, kLine);
}

// 0: no decoration, a crossed-out sparkle, drawn large: the strip shows it at 0.2.
void noDecoration(cairo_t* cr) {
  const double cx = kW / 2.0, cy = kH / 2.0, r = 170;
  for (int i = 0; i < 8; ++i) {
    double a = -M_PI / 2 + i * M_PI / 4;
    double rr = i % 2 ? 40 : 110;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    double b = a + M_PI / 8;
    cairo_line_to(cr, cx + 26 * std::cos(b), cy + 26 * std::sin(b));
  }
  cairo_close_path(cr);
  flatOutlined(cr, palette::yellow, 10);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ellipse(cr, cx, cy, r, r);
  ellipse(cr, cx, cy, r - 40, r - 40);
  shadedOutlined(cr, palette::red, 12);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 4);
  roundedRect(cr, -r + 24, -20, 2 * r - 48, 40, 10);
  cairo_restore(cr);
  shadedOutlined(cr, palette::red, 12);
}

}  // namespace

void writeDecorations(Output& out) {
  void (*const draw[])(cairo_t*) = {noDecoration, sodaCup, milkshake, sundae,
                                    cupcake,      fries,   donut,     sunflower};
  for (int n = 0; n < 8; ++n) {
    // The strip shows the no-decoration button at 0.2: taller, so that it is 100 units high
    // there like its neighbours; the row's width rests on picture widths alone.
    const int h = n == 0 ? kNoDecorationHeight : kH;
    Picture pic(kW, h);
    cairo_translate(pic.cr(), 0, (h - kH) / 2.0);
    draw[n](pic.cr());
    out.picture(pic, "decorate" + std::to_string(n) + ".png");
  }
}

}  // namespace assetgen
