#include "tools/assetgen/burger_parts.h"

#include <cmath>

#include "tools/assetgen/onion_rings.h"

namespace assetgen {
namespace {

constexpr double kLine = 5;  // outline of every stack part

// A rounded slab (a superellipse of exponent `squareness`) with a bumpy rim: patties, the
// chicken's crust. `bumps` waves of `amplitude` run round the rim, mixed with a second wave
// so that the rim does not look machined.
void bumpySlab(cairo_t* cr, double rx, double ry, double squareness, int bumps, double amplitude) {
  const int steps = 240;
  for (int i = 0; i < steps; ++i) {
    double a = 2 * M_PI * i / steps;
    double c = std::cos(a), s = std::sin(a);
    // The exponent 2 / squareness bends an ellipse towards a rectangle: 2 gives a plain ellipse,
    // while 6 puts the point at 45 degrees at 0.89 of rx instead of 0.71. pow needs the absolute
    // value, as a negative base with a fractional exponent gives NaN; copysign then puts the point
    // back in its quadrant.
    double x = rx * std::copysign(std::pow(std::fabs(c), 2 / squareness), c);
    double y = ry * std::copysign(std::pow(std::fabs(s), 2 / squareness), s);
    // The weights add up to 1, so the rim moves by at most `amplitude`. The second wave makes 2.3
    // x bumps turns, 52.9 for 23 bumps, which leaves about 4.5 of the 240 points per turn; many
    // more bumps would need more steps.
    double wobble = amplitude * (0.65 * std::sin(bumps * a) + 0.35 * std::sin(2.3 * bumps * a + 1));
    x += wobble * c;
    y += wobble * s;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

// Repeatable scatter for crumbs and seeds: a point in [-1, 1]^2 per index, from a mixing
// hash so that neighbouring indices land far apart.
double unit(unsigned v) {
  v ^= v >> 16;
  v *= 0x7feb352du;
  v ^= v >> 15;
  v *= 0x846ca68bu;
  v ^= v >> 16;
  // The top 24 bits become a fraction from 0 up to but not including 1, then stretch to -1 up to
  // but not including 1.
  return (v >> 8) / double(1u << 24) * 2 - 1;
}

void scatter(int i, double& x, double& y) {
  // Each index uses two inputs of its own, so x and y are unrelated and no two indices share a
  // value: index 3 hashes 7 and 8, index 4 hashes 9 and 10.
  x = unit(static_cast<unsigned>(i) * 2u + 1u);
  y = unit(static_cast<unsigned>(i) * 2u + 2u);
}

void dots(cairo_t* cr, int count, int seed, double rx, double ry, double size, Colour c,
          double alpha) {
  for (int i = 0; i < count; ++i) {
    double x, y;
    scatter(seed + i, x, y);
    ellipse(cr, x * rx, y * ry, size, size * 0.7);
  }
  // The dots are filled as one path, so where two overlap the translucent colour is laid once and
  // does not darken.
  setColour(cr, c, alpha);
  cairo_fill(cr);
}

// A slice lying almost flat, seen from a little above: its rim shows as a band under the
// top face. `ring` and `inside` colour the top face from the skin inwards.
void flatSlice(cairo_t* cr, double cx, double rx, double ry, double thickness, Colour skin,
               Colour ring, Colour inside) {
  ellipse(cr, cx, thickness, rx, ry);
  shadedOutlined(cr, darker(skin, 0.15), kLine);
  ellipse(cr, cx, 0, rx, ry);
  shadedOutlined(cr, skin, kLine);
  // The face shrinks more in height than in width to keep the skin visible at front and back: with
  // ry 17 the skin is 4.8 units high there, where a factor of 0.84 would leave 2.7.
  ellipse(cr, cx, 0, rx * 0.84, ry * 0.72);
  setColour(cr, ring);
  cairo_fill(cr);
  ellipse(cr, cx, 0, rx * 0.7, ry * 0.55);
  setColour(cr, inside);
  cairo_fill(cr);
}

// A lettuce leaf from x0 to x1: a gently waving top edge and a frilled bottom edge.
void lettucePath(cairo_t* cr, double x0, double x1, double top, double bottom, int frills,
                 double phase) {
  const int steps = 60;
  cairo_move_to(cr, x0, (top + bottom) / 2);
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    double x = x0 + 8 + (x1 - x0 - 16) * t;
    cairo_line_to(cr, x, top + 4.5 * std::sin(t * 9 + phase));
  }
  cairo_line_to(cr, x1, (top + bottom) / 2);
  double step = (x1 - x0) / frills;
  for (int i = 0; i < frills; ++i) {
    double xa = x1 - i * step;
    // The sine varies the frills' depth. Control points lie 8 to 16 below `bottom` and the curve
    // goes three quarters of the way, so with bottom 7 the frills end between 13 and 19.
    double deep = bottom + 12 + 4 * std::sin(i * 1.7 + phase);
    cairo_curve_to(cr, xa - step * 0.15, deep, xa - step * 0.85, deep, xa - step, bottom);
  }
  cairo_close_path(cr);
}

}  // namespace

void drawPatty(cairo_t* cr) {
  bumpySlab(cr, 166, 23, 6, 17, 1.6);
  shadedOutlined(cr, palette::patty, kLine);
  cairo_save(cr);
  // A slightly smaller slab with the same bumps is the clip, so crumbs stay off the outline. The
  // restore below lifts the clip; without it the gloss and later parts would be cut to this shape.
  bumpySlab(cr, 160, 18, 6, 17, 1.6);
  cairo_clip(cr);
  dots(cr, 40, 3, 150, 14, 2.6, darker(palette::patty, 0.35), 0.7);
  // A seed is the first index of a run, so the dark crumbs use 3 to 42 and the light ones 90 to
  // 119. Overlapping runs would put light crumbs exactly on dark ones.
  dots(cr, 30, 90, 150, 14, 2.2, lighter(palette::patty, 0.35), 0.8);
  cairo_restore(cr);
  gloss(cr, -50, -11, 90, 5, 0.35);
}

void drawChickenFillet(cairo_t* cr) {
  const Colour crust{0.95, 0.64, 0.22};
  // A lower squareness than the patty's rounds the ends more, and the taller, closer bumps make
  // the rim rougher.
  bumpySlab(cr, 164, 22, 4, 23, 3.2);
  shadedOutlined(cr, crust, kLine);
  cairo_save(cr);
  bumpySlab(cr, 158, 17, 4, 23, 3.2);
  cairo_clip(cr);
  dots(cr, 45, 7, 150, 15, 3.0, lighter(crust, 0.45), 0.9);
  dots(cr, 35, 77, 150, 15, 2.4, darker(crust, 0.25), 0.7);
  cairo_restore(cr);
  gloss(cr, -30, -10, 100, 6, 0.4);
}

void drawCheeseSlice(cairo_t* cr) {
  const Colour cheese{1.0, 0.78, 0.12};
  cairo_move_to(cr, -162, -12);
  cairo_line_to(cr, 162, -12);
  cairo_curve_to(cr, 168, 2, 172, 20, 170, 32);
  cairo_curve_to(cr, 160, 22, 146, 13, 128, 10);
  cairo_line_to(cr, 38, 10);
  // The front edge is traced from right to left, so each drip starts at its right side. This one
  // hangs to about y 23, the left one to 19.
  cairo_curve_to(cr, 32, 26, 10, 28, 6, 10);
  cairo_line_to(cr, -96, 10);
  cairo_curve_to(cr, -104, 22, -122, 22, -126, 10);
  cairo_curve_to(cr, -146, 13, -160, 22, -170, 30);
  cairo_curve_to(cr, -172, 16, -168, 2, -162, -12);
  cairo_close_path(cr);
  shadedOutlined(cr, cheese, kLine);
  cairo_move_to(cr, -150, -6);
  cairo_line_to(cr, 150, -6);
  setColour(cr, lighter(cheese, 0.55), 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Variant 2 is the light leaf with 10 frills of 36.4 units; any other value gives the green one
// with 8 frills of 45.5.
void drawLettuce(cairo_t* cr, int variant) {
  const bool light = variant == 2;
  const Colour leaf = light ? Colour{0.58, 0.86, 0.28} : palette::green;
  const double phase = light ? 2.0 : 0.0;
  lettucePath(cr, -182, 182, -15, 7, light ? 10 : 8, phase);
  shadedOutlined(cr, leaf, kLine);
  // Veins fanning out from the middle of the leaf.
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, i * 8, -6);
    cairo_curve_to(cr, i * 20, -2, i * 34, 4, i * 40 + (light ? 8 : -8), 10);
  }
  setColour(cr, lighter(leaf, 0.5), 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  gloss(cr, light ? 50 : -60, -7, 80, 4, 0.4);
}

void drawTomatoSlices(cairo_t* cr) {
  const Colour skin{0.90, 0.14, 0.12};
  const Colour flesh{1.0, 0.42, 0.36};
  const Colour core{1.0, 0.62, 0.55};
  // The middle slice comes last so that it lies over both neighbours: they reach in to x -46 and
  // 46, and it spans -62 to 62.
  for (double cx : {-108.0, 108.0, 0.0}) {
    flatSlice(cr, cx, 62, 17, 8, skin, flesh, core);
    // Seed chambers round the core.
    for (int k = 0; k < 4; ++k) {
      double a = M_PI / 4 + k * M_PI / 2;
      // The four chambers sit on the diagonals of a flattened circle, 19 units left or right of
      // the middle and 4 above or below it.
      ellipse(cr, cx + 27 * std::cos(a), 6 * std::sin(a), 9, 3.5);
      setColour(cr, Colour{0.80, 0.10, 0.10});
      cairo_fill(cr);
      ellipse(cr, cx + 27 * std::cos(a), 6 * std::sin(a), 3, 1.4);
      setColour(cr, Colour{1.0, 0.90, 0.45});
      cairo_fill(cr);
    }
  }
}

void drawCucumberSlices(cairo_t* cr) {
  const Colour skin{0.18, 0.52, 0.16};
  const Colour flesh{0.80, 0.93, 0.55};
  const Colour seeds{0.93, 0.98, 0.78};
  // The outer slices go first and the inner ones overlap them, by 12 units on each side.
  for (double cx : {-124.0, 124.0, -42.0, 42.0}) {
    flatSlice(cr, cx, 47, 16, 7, skin, flesh, lighter(flesh, 0.3));
    for (int k = 0; k < 6; ++k) {
      double a = k * M_PI / 3 + 0.3;
      ellipse(cr, cx + 17 * std::cos(a), 4.5 * std::sin(a), 3.5, 1.6);
    }
    setColour(cr, seeds);
    cairo_fill(cr);
  }
}

void drawOnionRings(cairo_t* cr, int variant) {
  struct Ring {
    double cx, cy, rx;
  };
  const Ring rowA[] = {{-108, 2, 60}, {108, 2, 60}, {0, -2, 64}};
  const Ring rowB[] = {{-118, 0, 50}, {116, -1, 52}, {-40, 3, 58}, {44, -2, 58}};
  const Ring* rings = variant == 1 ? rowB : rowA;
  const int count = variant == 1 ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    const Ring& r = rings[i];
    const double ry = r.rx * 0.34, band = r.rx * 0.3;
    // The fried rings of the stove, lying flat: the edge under the top face, then the face,
    // outlined thinner than the other parts, since the bands are narrow.
    const double outline = 3.5;
    onionRing(cr, r.cx, r.cy + 4, r.rx, ry, band, outline, darker(kFriedOnion, 0.2));
    onionRing(cr, r.cx, r.cy, r.rx, ry, band, outline, kFriedOnion);
    // Seen from the side, the hole shows the ring's far inner wall, not what lies below.
    ellipse(cr, r.cx, r.cy, r.rx - band, ry - band * 0.34);
    setColour(cr, darker(kFriedOnion, 0.35));
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
      const double a = 0.6 + k * 1.3 + i;
      ellipse(cr, r.cx + (r.rx - band / 2) * std::cos(a), r.cy + (ry - band * 0.15) * std::sin(a),
              2.2, 1.6);
    }
    setColour(cr, Colour{0.12, 0.10, 0.09});
    cairo_fill(cr);
  }
}

void drawSauceRibbon(cairo_t* cr, double grown) {
  const Colour ketchup{0.86, 0.08, 0.08};
  const double half = 150 * grown;
  if (half < 4) return;
  const double drips[][2] = {{-0.72, 14}, {-0.30, 22}, {0.12, 12}, {0.55, 20}, {0.86, 10}};
  // A ribbon as thick as the 30-unit layer it is, so that the layers under and over it meet
  // it with no gap.
  const double top = -16, bottom = 14;
  cairo_move_to(cr, -half, top + 4);
  const int steps = 30;
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    cairo_line_to(cr, -half + 2 * half * t, top - 3 * std::sin(t * 14));
  }
  cairo_curve_to(cr, half + 8, top + 3, half + 8, bottom - 1, half, bottom);
  for (int i = 4; i >= 0; --i) {
    double x = drips[i][0] * half;
    double len = drips[i][1] * grown;
    cairo_line_to(cr, x + 8, bottom);
    cairo_curve_to(cr, x + 8, bottom + len, x - 8, bottom + len, x - 8, bottom);
  }
  cairo_line_to(cr, -half, bottom);
  cairo_curve_to(cr, -half - 8, bottom - 1, -half - 8, top + 5, -half, top + 4);
  cairo_close_path(cr);
  shadedOutlined(cr, ketchup, 4);
  gloss(cr, -half * 0.3, -5, half * 0.5, 2.5, 0.6);
}

namespace {

void bunDomePath(cairo_t* cr) {
  cairo_move_to(cr, -165, -8);
  // The control points beside the crown share its height, so the two halves meet there without a
  // kink.
  cairo_curve_to(cr, -165, -80, -95, -kBunTopHeight, 0, -kBunTopHeight);
  cairo_curve_to(cr, 95, -kBunTopHeight, 165, -80, 165, -8);
  cairo_curve_to(cr, 165, 2, 152, 6, 140, 6);
  cairo_line_to(cr, -140, 6);
  cairo_curve_to(cr, -152, 6, -165, 2, -165, -8);
  cairo_close_path(cr);
}

// Seeds (or crystals, flakes) scattered over the dome: `count` shapes of length `size`.
void domeSeeds(cairo_t* cr, int count, int seed, double size, Colour c, double outline) {
  for (int i = 0; i < count; ++i) {
    double x, y;
    scatter(seed + i, x, y);
    double px = x * 120;
    // Keep them on the dome: its height at px, less a rim.
    double top = -kBunTopHeight * std::sqrt(std::fmax(0, 1 - (px / 160) * (px / 160)));
    // Puts the seed between 0.2 and 0.85 of the dome's height at px, clear of both the crown and
    // the bottom edge. At px 120 that height is 78, so py runs from about -16 to -66.
    double py = top * (0.2 + 0.65 * (y + 1) / 2);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, x * 1.3 + y);
    ellipse(cr, 0, 0, size, size * 0.5);
    // cairo keeps path points as already transformed, so the seeds stay where they are after the
    // restore, and one fill after the loop paints them all.
    cairo_restore(cr);
  }
  if (outline > 0) {
    flatOutlined(cr, c, outline);
  } else {
    setColour(cr, c);
    cairo_fill(cr);
  }
}

void sprinkles(cairo_t* cr) {
  const Colour colours[] = {palette::yellow, palette::blue, palette::white, palette::green,
                            palette::orange};
  for (int i = 0; i < 34; ++i) {
    double x, y;
    scatter(400 + i, x, y);
    double px = x * 125;
    double top = -kBunTopHeight * std::sqrt(std::fmax(0, 1 - (px / 160) * (px / 160)));
    double py = top * (0.2 + 0.65 * (y + 1) / 2);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, x * 3 + y * 2);
    roundedRect(cr, -7, -2.5, 14, 5, 2.5);
    cairo_restore(cr);
    // Each sprinkle is filled inside the loop because its colour differs from the last one's.
    setColour(cr, colours[i % 5]);
    cairo_fill(cr);
  }
}

void smile(cairo_t* cr) {
  for (double x : {-42.0, 42.0}) {
    ellipse(cr, x, -62, 9, 12);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    // The glint is shifted right in both eyes, as from one light, while the cheeks below mirror
    // each other at x -65 and 65.
    ellipse(cr, x + 3, -66, 3, 4);
    setColour(cr, palette::white);
    cairo_fill(cr);
    ellipse(cr, x * 1.55, -36, 14, 8);
    setColour(cr, Colour{1.0, 0.45, 0.40}, 0.55);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -34, -36);
  cairo_curve_to(cr, -20, -16, 20, -16, 34, -36);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void pretzelCut(cairo_t* cr) {
  for (int side : {-1, 1}) {
    // `side` mirrors x, so the two curves start on opposite sides and cross on the middle line.
    cairo_move_to(cr, side * -52, -96);
    cairo_curve_to(cr, side * -20, -70, side * 20, -60, side * 56, -40);
  }
  setColour(cr, Colour{0.93, 0.74, 0.45});
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
}

}  // namespace

void drawBunTop(cairo_t* cr, int style) {
  struct Look {
    Colour crust;
    double shine;
  };
  const Look looks[kBunTopStyles] = {
      {palette::bun, 0.55},              // 1 sesame
      {Colour{0.86, 0.45, 0.14}, 0.85},  // 2 glossy brioche with poppy seeds
      {Colour{0.70, 0.45, 0.24}, 0.4},   // 3 whole grain with oats
      {Colour{1.0, 0.60, 0.75}, 0.6},    // 4 pink with sprinkles
      {Colour{0.48, 0.78, 0.32}, 0.5},   // 5 green with seeds
      {palette::bun, 0.55},              // 6 smiling
      {Colour{0.56, 0.31, 0.13}, 0.6},   // 7 pretzel
  };
  // A style outside 1 to 7 falls back to the first look, and the switch uses the same corrected
  // number, so crust and topping agree. A new style needs kBunTopStyles raised, a row in `looks`
  // and its own case, or it gets the pretzel topping.
  const int i = (style < 1 || style > kBunTopStyles) ? 0 : style - 1;
  bunDomePath(cr);
  shadedOutlined(cr, looks[i].crust, kLine);
  gloss(cr, -55, -82, 55, 18, looks[i].shine);
  switch (i + 1) {
    case 1:
      domeSeeds(cr, 16, 11, 7, palette::cream, 1.6);
      break;
    case 2:
      domeSeeds(cr, 40, 31, 2.6, palette::outline, 0);
      break;
    case 3:
      domeSeeds(cr, 18, 51, 8, Colour{0.95, 0.87, 0.66}, 1.4);
      break;
    case 4:
      sprinkles(cr);
      break;
    case 5:
      domeSeeds(cr, 16, 71, 6, Colour{0.96, 1.0, 0.86}, 1.4);
      break;
    case 6:
      smile(cr);
      break;
    default:
      pretzelCut(cr);
      domeSeeds(cr, 14, 91, 3.5, palette::white, 0);
      break;
  }
}

void drawBunBottom(cairo_t* cr) {
  cairo_move_to(cr, -160, 0);
  cairo_line_to(cr, 160, 0);
  cairo_curve_to(cr, 170, 2, 170, 46, 150, 60);
  cairo_curve_to(cr, 120, kBunBottomHeight + 2, -120, kBunBottomHeight + 2, -150, 60);
  cairo_curve_to(cr, -170, 46, -170, 2, -160, 0);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::bun, kLine);
  // The soft cut face on top, seen from just above.
  gloss(cr, -60, 36, 70, 10, 0.35);
  // Drawn after the body so that it hides the flat top edge; it spans y -9 to 13.
  ellipse(cr, 0, 2, 160, 11);
  shadedOutlined(cr, Colour{1.0, 0.86, 0.58}, kLine);
  dots(cr, 26, 500, 140, 6, 2.2, Colour{0.92, 0.70, 0.40}, 0.8);
}

void drawKetchupBottle(cairo_t* cr, double squeeze) {
  const Colour ketchup{0.88, 0.10, 0.10};
  const double pinch = 12 * squeeze;
  // Body: shoulders up to the cap, the middle pinched by the squeezing hand.
  cairo_move_to(cr, -30, -70);
  cairo_curve_to(cr, -44, -62, -46, -50, -46, -36);
  // Only the control points move in, so the shoulders and base stay put and the waist narrows by
  // three quarters of `pinch`: 9 units a side at full squeeze.
  cairo_curve_to(cr, -46 + pinch, 0, -46 + pinch, 30, -46, 64);
  cairo_curve_to(cr, -46, 92, -40, 96, -28, 96);
  cairo_line_to(cr, 28, 96);
  cairo_curve_to(cr, 40, 96, 46, 92, 46, 64);
  cairo_curve_to(cr, 46 - pinch, 30, 46 - pinch, 0, 46, -36);
  cairo_curve_to(cr, 46, -50, 44, -62, 30, -70);
  cairo_close_path(cr);
  shadedOutlined(cr, ketchup, kLine);
  gloss(cr, -26, 10, 8, 52, 0.55);
  // Label with a tomato on it.
  roundedRect(cr, -30 + pinch * 0.6, -14, 60 - pinch * 1.2, 56, 12);
  flatOutlined(cr, palette::white, 3.5);
  ellipse(cr, 0, 16, 15, 14);
  flatOutlined(cr, palette::red, 3);
  ellipse(cr, 0, 3, 8, 3.5);
  setColour(cr, palette::green);
  cairo_fill(cr);
  // Cap and nozzle.
  roundedRect(cr, -32, -86, 64, 22, 7);
  // The cap reaches down to y -64 and covers the open shoulder line at -70, so it must follow the
  // body.
  shadedOutlined(cr, palette::white, kLine);
  cairo_move_to(cr, -11, -86);
  // The tip is tied to kBottleNozzleY; changing that constant stretches the nozzle while its foot
  // stays on the cap.
  cairo_line_to(cr, -4, kBottleNozzleY + 2);
  cairo_line_to(cr, 4, kBottleNozzleY + 2);
  cairo_line_to(cr, 11, -86);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::white, 4);
}

}  // namespace assetgen
