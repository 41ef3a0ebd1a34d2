// The four items sliced on the board: cucumber, tomato, onion and a cheese slice.
#include <cmath>

#include "tools/assetgen/cut_series.h"

namespace assetgen {
namespace {

// Cucumber: a long dark-green capsule with pale stripes and bumps.
const Colour kCucumber{0.20, 0.56, 0.18};

// The corner radius is half the 136 height, so both ends come out as full half circles.
void cucumberShape(cairo_t* cr) { roundedRect(cr, -225, -68, 450, 136, 68); }

// The stem goes down first, because the body has to cover its left edge: the stem starts at x 222
// and the body reaches 225.
void cucumberWhole(cairo_t* cr) {
  roundedRect(cr, 222, -12, 14, 24, 6);
  flatOutlined(cr, Colour{0.55, 0.45, 0.20}, 4);
  cucumberShape(cr);
  shadedOutlined(cr, kCucumber, 6);
  cairo_save(cr);
  cucumberShape(cr);
  cairo_clip(cr);
  for (double y : {-36.0, 0.0, 36.0}) {
    ellipse(cr, 0, y, 200, 7);
    setColour(cr, lighter(kCucumber, 0.35), 0.55);
    cairo_fill(cr);
  }
  for (int i = 0; i < 22; ++i) {
    double x = -190 + i * 18;
    // Row and offset run on different cycles, 3 and 2, so the bumps look scattered and repeat only
    // every six: y is -44, 10, 24, -24, -10, 44 for i from 0 to 5.
    double y = (i % 3 - 1) * 34 + (i % 2 ? 10 : -10);
    ellipse(cr, x, y, 3.5, 3.5);
    setColour(cr, lighter(kCucumber, 0.55));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  gloss(cr, -30, -42, 150, 14, 0.5);
}

// Tomato: a round red fruit with a green leafy star on top.
const Colour kTomato{0.93, 0.17, 0.14};

// Centred 8 below the origin, so the fruit spans y -118 to 134 and leaves room above for the stem,
// whose top is at -139.
void tomatoShape(cairo_t* cr) { ellipse(cr, 0, 8, 140, 126); }

void tomatoWhole(cairo_t* cr) {
  tomatoShape(cr);
  shadedOutlined(cr, kTomato, 6);
  cairo_save(cr);
  tomatoShape(cr);
  cairo_clip(cr);
  for (double x : {-60.0, 60.0}) {
    cairo_move_to(cr, x * 0.4, -100);
    cairo_curve_to(cr, x * 1.3, -60, x * 1.3, 60, x * 0.5, 120);
  }
  setColour(cr, darker(kTomato, 0.2), 0.5);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
  gloss(cr, -55, -50, 42, 28, 0.65);
  // Leaves: a five-pointed star around the stem.
  cairo_save(cr);
  cairo_translate(cr, 0, -112);
  cairo_scale(cr, 1, 0.5);
  // Ten corners 36 degrees apart, starting straight up (y points down), alternate between radius
  // 60 and 20, which gives five points.
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = i % 2 ? 20 : 60;
    if (i == 0) {
      cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
    } else {
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
  }
  cairo_close_path(cr);
  // Cairo keeps the path across a restore, so the star stays flattened while its outline is drawn
  // unscaled, with the same width all round.
  cairo_restore(cr);
  shadedOutlined(cr, palette::green, 5);
  roundedRect(cr, -6, -139, 12, 26, 5);
  shadedOutlined(cr, palette::darkGreen, 4);
}

// Onion: a purple teardrop lying on its side, the dry tip to the left and roots to the right.
const Colour kOnion = palette::purple;

// The first and last curves meet at (-202, -4) at an angle, which makes the pointed tip; the right
// end is round.
void onionShape(cairo_t* cr) {
  cairo_move_to(cr, -202, -4);
  cairo_curve_to(cr, -150, -30, -110, -128, 20, -128);
  cairo_curve_to(cr, 110, -128, 182, -70, 182, 6);
  cairo_curve_to(cr, 182, 82, 110, 140, 20, 140);
  cairo_curve_to(cr, -110, 140, -150, 28, -202, -4);
  cairo_close_path(cr);
}

void onionWhole(cairo_t* cr) {
  for (double y : {-22.0, -8.0, 8.0, 22.0}) {
    cairo_move_to(cr, 178, y);
    cairo_curve_to(cr, 192, y * 1.2, 196, y * 1.6, 208, y * 1.8);
  }
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 8);
  // The path is kept for a second, thinner stroke: 8 wide dark under 4 wide pale leaves a border
  // of 2 on each side of a root.
  cairo_stroke_preserve(cr);
  setColour(cr, Colour{0.88, 0.78, 0.55});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  onionShape(cr);
  shadedOutlined(cr, kOnion, 6);
  cairo_save(cr);
  onionShape(cr);
  cairo_clip(cr);
  // The veins share both end points and differ only in their bulge. For k = 0.7 the control points
  // lie at y 161 and the curve reaches about 121, inside the body's 140; near the tip the
  // outermost veins leave the outline, and the clip cuts them off.
  for (double k : {-0.7, -0.35, 0.0, 0.35, 0.7}) {
    cairo_move_to(cr, -200, -4);
    cairo_curve_to(cr, -60, k * 230, 100, k * 230, 182, 6);
  }
  setColour(cr, lighter(kOnion, 0.45), 0.6);
  cairo_set_line_width(cr, 4);
  // One stroke for all five veins, so the translucent colour does not build up where they meet.
  cairo_stroke(cr);
  cairo_restore(cr);
  gloss(cr, -10, -75, 90, 26, 0.55);
  ellipse(cr, -200, -4, 8, 6);
  flatOutlined(cr, Colour{0.75, 0.60, 0.35}, 3);
}

// Cheese: a square slice with holes, as it goes on a burger.
const Colour kCheese{1.0, 0.80, 0.16};

void cheeseShape(cairo_t* cr) { roundedRect(cr, -284, -184, 568, 368, 28); }

void cheeseWhole(cairo_t* cr) {
  cheeseShape(cr);
  shadedOutlined(cr, kCheese, 6);
  // Each row is a hole's centre x, y and radius. The holes all lie inside the slice, as nothing
  // clips them to its edge.
  const double holes[][3] = {{-200, -100, 34}, {-90, 40, 46},   {40, -110, 28}, {150, 10, 40},
                             {230, -120, 22},  {-210, 110, 26}, {30, 120, 24},  {210, 120, 30},
                             {-20, -30, 16},   {100, -40, 14}};
  for (const auto& h : holes) {
    ellipse(cr, h[0], h[1], h[2], h[2] * 0.85);
    flatOutlined(cr, Colour{0.96, 0.62, 0.08}, 3);
    cairo_save(cr);
    ellipse(cr, h[0], h[1], h[2], h[2] * 0.85);
    cairo_clip(cr);
    // The same ellipse moved right and down, by 8 and 12 for radius 40, and clipped to the hole:
    // the darker crescent left at the upper left gives it depth. The restore must stay in the
    // loop, since clips only ever shrink and the next hole would vanish.
    ellipse(cr, h[0] + h[2] * 0.2, h[1] + h[2] * 0.3, h[2], h[2] * 0.85);
    setColour(cr, lighter(kCheese, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  gloss(cr, -120, -140, 140, 22, 0.5);
}

}  // namespace

// Each item supplies two functions: one only adds the outline to the path, the other paints the
// whole item. The two numbers after the name are slightly larger than the drawing, as 580 by 380
// for the 568 by 368 cheese, and the list in braces falls from first to last.
void writeSlicedItems(Output& out) {
  const SlicedItem items[] = {
      {"kakdi",
       480,
       150,
       {520, 490, 455, 380, 320, 270, 210},
       Colour{0.80, 0.93, 0.55},
       6,
       cucumberShape,
       cucumberWhole},
      {"tomato",
       292,
       284,
       {450, 410, 380, 340, 290},
       Colour{1.0, 0.55, 0.45},
       6,
       tomatoShape,
       tomatoWhole},
      {"onion",
       420,
       296,
       {450, 415, 395, 345, 300, 250},
       Colour{0.98, 0.88, 0.96},
       6,
       onionShape,
       onionWhole},
      {"cheese",
       580,
       380,
       {460, 435, 405, 375, 340, 295, 260, 220, 140},
       Colour{1.0, 0.93, 0.62},
       6,
       cheeseShape,
       cheeseWhole},
  };
  for (const SlicedItem& item : items) writeCutSeries(out, item);
}

}  // namespace assetgen
