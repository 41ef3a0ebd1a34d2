// The big mixing bowl in three layers and what goes into it. The game stacks back, middle,
// whisk, food and front at fixed places, so the food is drawn inside the bowl's silhouette and
// its lower edge lies under the front wall.
#include <cmath>
#include <string>

#include "tools/assetgen/burgerscene2_art.h"
#include "tools/assetgen/burgerscene2_food.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

using namespace mixing;

constexpr int kBowlW = 340, kBowlH = 232;
constexpr int kFoodW = 320, kFoodH = 240;
const Colour kSteel = palette::steel;
const Colour kMixture{0.96, 0.72, 0.46};

// The lower half of the rim's outer ellipse, from the left end to the right end.
void frontRimArc(cairo_t* cr, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, kRimX, kRimY);
  cairo_scale(cr, rx, ry);
  cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
  cairo_restore(cr);
}

// The outer wall below the front of the rim.
void frontWallPath(cairo_t* cr) {
  const double left = kRimX - kRimRx, right = kRimX + kRimRx;
  cairo_move_to(cr, left, kRimY);
  frontRimArc(cr, kRimRx, kRimRy);
  cairo_curve_to(cr, right, kRimY + 70, right - 45, kFootY - 14, right - 115, kFootY - 12);
  cairo_line_to(cr, left + 115, kFootY - 12);
  cairo_curve_to(cr, left + 45, kFootY - 14, left, kRimY + 70, left, kRimY);
  cairo_close_path(cr);
}

// Steel lit from the upper left: bright near the left third, darker at both edges.
cairo_pattern_t* steelAcross(double left, double right) {
  cairo_pattern_t* p = cairo_pattern_create_linear(left, 0, right, 0);
  Colour edge = darker(kSteel, 0.22), shine = lighter(kSteel, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
  cairo_pattern_add_color_stop_rgb(p, 0.3, shine.r, shine.g, shine.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, kSteel.r, kSteel.g, kSteel.b);
  cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
  return p;
}

void fillWith(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

void outline(cairo_t* cr, double width) {
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The lip all round and the inside seen through the opening.
void bowlBack(cairo_t* cr) {
  ellipse(cr, kRimX, kRimY, kRimRx, kRimRy);
  fillWith(cr, steelAcross(kRimX - kRimRx, kRimX + kRimRx));
  outline(cr, 5);
  bowlOpeningPath(cr);
  cairo_pattern_t* inside = cairo_pattern_create_linear(0, kRimY - kRimRy, 0, kRimY + kRimRy);
  Colour back = lighter(kSteel, 0.25), deep = darker(kSteel, 0.35);
  cairo_pattern_add_color_stop_rgb(inside, 0, back.r, back.g, back.b);
  cairo_pattern_add_color_stop_rgb(inside, 1, deep.r, deep.g, deep.b);
  fillWith(cr, inside);
  outline(cr, 3);
}

// The depth inside: the shadow under the back lip, the floor and a reflection.
void bowlMiddle(cairo_t* cr) {
  cairo_save(cr);
  bowlOpeningPath(cr);
  cairo_clip(cr);
  ellipse(cr, kRimX, kRimY - kRimRy + 6, kRimRx - 20, 16);
  setColour(cr, darker(kSteel, 0.5), 0.35);
  cairo_fill(cr);
  ellipse(cr, kRimX + 10, kRimY + 14, 90, 14);
  setColour(cr, darker(kSteel, 0.3), 0.45);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kRimX, kRimY + 4);
  cairo_scale(cr, kRimRx - 30, kRimRy - 14);
  cairo_arc(cr, 0, 0, 1, M_PI * 1.12, M_PI * 1.45);
  cairo_restore(cr);
  setColour(cr, palette::white, 0.8);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The outer wall, the foot and the front of the lip, which hide the food's lower edge.
void bowlFront(cairo_t* cr) {
  roundedRect(cr, kRimX - 72, kFootY - 22, 144, 22, 8);
  fillWith(cr, steelAcross(kRimX - 72, kRimX + 72));
  outline(cr, 5);
  frontWallPath(cr);
  fillWith(cr, steelAcross(kRimX - kRimRx, kRimX + kRimRx));
  outline(cr, 5);
  // The shine of a round steel wall, and a soft band of reflected table lower down.
  gloss(cr, kRimX - 70, kRimY + 70, 42, 26, 0.75);
  cairo_move_to(cr, kRimX - kRimRx + 40, kRimY + 95);
  cairo_curve_to(cr, kRimX - 60, kRimY + 140, kRimX + 60, kRimY + 140, kRimX + kRimRx - 40,
                 kRimY + 95);
  setColour(cr, palette::white, 0.35);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The rolled lip: the band between the outer and inner ellipses, front half.
  cairo_move_to(cr, kRimX - kRimRx, kRimY);
  frontRimArc(cr, kRimRx, kRimRy);
  cairo_line_to(cr, kRimX + kRimRx - kLip, kRimY);
  cairo_save(cr);
  cairo_translate(cr, kRimX, kRimY);
  cairo_scale(cr, kRimRx - kLip, kRimRy - kLip * 0.55);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  fillWith(cr, steelAcross(kRimX - kRimRx, kRimX + kRimRx));
  outline(cr, 4);
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kRimX, kRimY);
  cairo_scale(cr, kRimRx - kLip / 2, kRimRy - kLip * 0.3);
  cairo_arc(cr, 0, 0, 1, M_PI * 0.55, M_PI * 0.85);
  cairo_restore(cr);
  setColour(cr, palette::white, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A heap in the bowl: a dome across the opening with lumps on it, closed far down inside the
// bowl, where the front wall hides it.
struct Heap {
  double rise;        // of the dome's middle above its ends
  int bumps;          // lumps along the top
  double bumpHeight;  // of each lump
  double lift;        // of the whole heap

  static constexpr double kHalf = kRimRx - kLip - 8;

  // The dome's top at x, without the lumps.
  double top(double x) const {
    double u = (x - kRimX) / kHalf;
    return kSurfaceY + 8 - lift - rise * (1 - u * u);
  }

  void path(cairo_t* cr) const {
    double x0 = kRimX - kHalf;
    cairo_move_to(cr, x0, top(x0));
    double step = 2 * kHalf / bumps;
    for (int i = 0; i < bumps; ++i) {
      double a = x0 + i * step, b = a + step;
      double h = bumpHeight * (i % 2 ? 0.7 : 1.0);
      cairo_curve_to(cr, a + step * 0.15, top(a) - h, b - step * 0.15, top(b) - h, b, top(b));
    }
    cairo_line_to(cr, kRimX + kHalf, kFootY);
    cairo_line_to(cr, kRimX - kHalf, kFootY);
    cairo_close_path(cr);
  }
};

const Heap kMinceHeap{38, 11, 8, 0};
// The mixture stands a little higher than the mince everywhere, so it hides the mince, the egg
// and the syrup under it.
const Heap kMixtureHeap{40, 6, 3, 7};

// Writes a picture of food in the bowl, clipped to the bowl so nothing shows outside it.
template <typename Draw>
void writeFood(Output& out, const std::string& name, Draw draw) {
  writePlaced(out, name, kFoodW, kFoodH, kFoodAt, [&](cairo_t* cr) {
    bowlSilhouettePath(cr);
    cairo_clip(cr);
    draw(cr);
  });
}

void minceStrands(cairo_t* cr, unsigned seed, Colour colour, double width, int count) {
  Scatter s(seed);
  for (int i = 0; i < count; ++i) {
    double x = s.next(kRimX - 145, kRimX + 145);
    double y = s.next(kMinceHeap.top(x), kSurfaceY + 16);
    double a = s.next(0, 2 * M_PI);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 7 * std::cos(a), y + 5 * std::sin(a), x + 4 * std::cos(a + 2),
                   y + 6 * std::sin(a + 2), x + 10 * std::cos(a + 1), y + 4 * std::sin(a + 1));
  }
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void foodMince(cairo_t* cr) {
  kMinceHeap.path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  shadedOutlined(cr, kMince, 4);
  minceStrands(cr, 3, darker(kMince, 0.3), 3.2, 110);
  minceStrands(cr, 5, lighter(kMince, 0.5), 2.4, 70);
  cairo_restore(cr);
  kMinceHeap.path(cr);
  outline(cr, 4);
  gloss(cr, kRimX - 40, kSurfaceY - 26, 50, 8, 0.45);
}

void foodEgg(cairo_t* cr) { rawEgg(cr, kEggLandX, kSurfaceY - 12, 60); }

void foodSyrup(cairo_t* cr) {
  // A zigzag of drizzle across the heap, running together in a pool where the stream fell,
  // beside the yolk.
  const double y = kSurfaceY - 16, pool = kSyrupLandX;
  cairo_move_to(cr, kRimX - 118, y + 10);
  for (int i = 0; i < 6; ++i) {
    double x = kRimX - 118 + i * 40;
    cairo_curve_to(cr, x + 8, y - 12, x + 16, y - 14, x + 20, y - 10);
    cairo_curve_to(cr, x + 26, y + 2, x + 32, y + 14, x + 40, y + 10);
  }
  syrupRibbon(cr, 4.5);
  ellipse(cr, pool, y + 2, 22, 7.5);
  shadedOutlined(cr, kSyrup, 3);
  gloss(cr, pool - 6, y - 1, 8, 2.5, 0.85);
}

void pepperDots(cairo_t* cr) {
  Scatter s(17);
  for (int i = 0; i < 60; ++i) {
    double x = s.next(kRimX - 125, kRimX + 125);
    double y = s.next(kMinceHeap.top(x) + 2, kSurfaceY + 12);
    ellipse(cr, x, y, s.next(2.0, 3.6), s.next(1.6, 2.6));
  }
  setColour(cr, Colour{0.16, 0.11, 0.08});
  cairo_fill(cr);
}

// The mixture turning: a smooth heap with a spiral of egg and syrup stirred into it, turned a
// quarter further in each frame.
void foodMixture(cairo_t* cr, int frame) {
  kMixtureHeap.path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  shadedOutlined(cr, kMixture, 4);
  cairo_translate(cr, kRimX, kSurfaceY - 22);
  cairo_scale(cr, 1, 0.26);
  cairo_rotate(cr, frame * M_PI / 2);
  const Colour arms[] = {kYolk, darker(kSyrup, 0.05)};
  for (int arm = 0; arm < 2; ++arm) {
    for (double t = 0; t <= 3.2 * M_PI; t += 0.05) {
      double r = 10 + 38 * t / M_PI;
      double a = t + arm * M_PI;
      if (t == 0) {
        cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
      } else {
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
      }
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColour(cr, arms[arm], 0.85);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  kMixtureHeap.path(cr);
  outline(cr, 4);
  gloss(cr, kRimX - 50, kSurfaceY - 30, 46, 7, 0.4);
}

}  // namespace

void writeMixingBowl(Output& out) {
  writePlaced(out, "bowlback.png", kBowlW, kBowlH, kBowlAt, bowlBack);
  writePlaced(out, "bowlmiddle.png", kBowlW, kBowlH, kBowlAt, bowlMiddle);
  writePlaced(out, "bowlfront.png", kBowlW, kBowlH, kBowlAt, bowlFront);
  writeFood(out, "foodbowl.png", foodMince);
  writeFood(out, "foodegg.png", foodEgg);
  writeFood(out, "foodsyrup.png", foodSyrup);
  writeFood(out, "dot1.png", pepperDots);
  for (int frame = 0; frame < 4; ++frame) {
    writeFood(out, "foodmixer" + std::to_string(frame + 1) + ".png",
              [frame](cairo_t* cr) { foodMixture(cr, frame); });
  }
}

}  // namespace assetgen
