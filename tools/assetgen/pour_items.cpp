// The three ingredients that are tipped into the big bowl: the bowl of minced chicken, the dish
// with an egg and the syrup bottle. The first picture of each is the item standing, as small as
// grabbing allows, since it is also the item's touch area; the frames after it are shown
// centred on the item's pour position at their own, larger size, so they can lift and tip the
// item and show what falls from it reaching the big bowl's opening.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/burgerscene2_art.h"
#include "tools/assetgen/burgerscene2_food.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

using namespace mixing;

// ---- A bowl in the side view: the rim's ellipse on top of a rounded body --------------------

struct SmallBowl {
  double rx, ry, rimY, bottom, footHalf;
  Colour colour;
};

void smallBowlBody(cairo_t* cr, const SmallBowl& b) {
  cairo_move_to(cr, -b.rx, b.rimY);
  cairo_curve_to(cr, -b.rx, b.rimY + (b.bottom - b.rimY) * 0.7, -b.footHalf - 20, b.bottom,
                 -b.footHalf, b.bottom);
  cairo_line_to(cr, b.footHalf, b.bottom);
  cairo_curve_to(cr, b.footHalf + 20, b.bottom, b.rx, b.rimY + (b.bottom - b.rimY) * 0.7, b.rx,
                 b.rimY);
  cairo_save(cr);
  cairo_translate(cr, 0, b.rimY);
  cairo_scale(cr, b.rx, b.ry);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

// The inside seen through the rim; `contents` draws what lies in it before the front wall
// covers its lower edge.
template <typename Contents>
void smallBowl(cairo_t* cr, const SmallBowl& b, bool dotted, Contents contents) {
  ellipse(cr, 0, b.rimY, b.rx, b.ry);
  shadedOutlined(cr, lighter(b.colour, 0.2), 5);
  ellipse(cr, 0, b.rimY + 2, b.rx - 9, b.ry - 6);
  shadedOutlined(cr, darker(b.colour, 0.25), 3);
  contents();
  roundedRect(cr, -b.footHalf + 6, b.bottom - 8, 2 * b.footHalf - 12, 14, 5);
  shadedOutlined(cr, darker(b.colour, 0.15), 4);
  smallBowlBody(cr, b);
  shadedOutlined(cr, b.colour, 5);
  if (dotted) {
    cairo_save(cr);
    smallBowlBody(cr, b);
    cairo_clip(cr);
    for (int row = 0; row < 3; ++row) {
      for (int i = -4; i <= 4; ++i) {
        double x = i * 26 + (row % 2) * 13, y = b.rimY + b.ry + 16 + row * 22;
        ellipse(cr, x, y, 6, 5);
      }
    }
    setColour(cr, palette::white, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  gloss(cr, -b.rx * 0.45, b.rimY + b.ry + 12, b.rx * 0.25, 9, 0.55);
}

// ---- The bowl of minced chicken --------------------------------------------------------------

const SmallBowl kMinceBowl{104, 26, -18, 68, 46, palette::blue};

// The heap in the small bowl, `fill` of the full heap (0 leaves a few smears).
void minceHeap(cairo_t* cr, double fill) {
  const SmallBowl& b = kMinceBowl;
  if (fill <= 0) {
    minceLump(cr, -30, b.rimY + 6, 7, 0.3);
    minceLump(cr, 26, b.rimY + 8, 6, 1.9);
    return;
  }
  double rise = 54 * fill, half = (b.rx - 12) * (0.55 + 0.45 * fill);
  cairo_move_to(cr, -half, b.rimY + 6);
  const int bumps = 7;
  for (int i = 0; i < bumps; ++i) {
    auto top = [&](double x) {
      double u = x / half;
      return b.rimY + 6 - rise * (1 - u * u);
    };
    double a = -half + i * 2 * half / bumps, c = a + 2 * half / bumps;
    double h = 7 * (0.5 + 0.5 * fill);
    cairo_curve_to(cr, a + 4, top(a) - h, c - 4, top(c) - h, c, top(c));
  }
  cairo_curve_to(cr, half, b.rimY + 20, -half, b.rimY + 20, -half, b.rimY + 6);
  cairo_close_path(cr);
  shadedOutlined(cr, kMince, 4);
  for (int i = 0; i < 9; ++i) {
    double x = (i - 4) * half / 5.0, y = b.rimY - rise * 0.45 + (i % 3) * 8;
    cairo_move_to(cr, x - 5, y);
    cairo_curve_to(cr, x - 2, y - 5, x + 2, y + 5, x + 6, y - 1);
  }
  setColour(cr, darker(kMince, 0.3));
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  gloss(cr, -half * 0.3, b.rimY - rise * 0.7, half * 0.3, 5, 0.5);
}

// Lumps falling from the lip into the big bowl: `from` and `to` are the part of the way that
// is full (0 at the lip, 1 in the bowl), `phase` moves them along between frames. The lip
// stays left of the raised whisk: the lumps drop from it first and then roll in under the
// whisk's tip onto the heap.
void minceStream(cairo_t* cr, Point lip, double from, double to, double phase) {
  Point land{kMinceLandX, kSurfaceY - 15};
  Point control{lip.x + 9, lip.y + 38};
  const int lumps = 6;
  for (int i = lumps - 1; i >= 0; --i) {
    double t = (i + phase) / lumps;
    if (t < from || t > to) continue;
    Point p = bezier(lip, control, land, t);
    minceLump(cr, p.x, p.y, 12 + 3 * std::sin(i * 1.7), i * 1.3 + phase);
  }
}

struct MinceFrame {
  Pose pose;
  double fill;
  double from, to, phase;  // the falling lumps (from > to: none)
};

void minceBowlFrames(Output& out) {
  const Spot at = kMinceBowlPour;
  const MinceFrame frames[] = {
      {{0, 0, 0}, 1, 1, 0, 0},           {{15, -24, -30}, 1, 1, 0, 0},
      {{35, -26, -76}, 1, 1, 0, 0},      {{55, -20, -110}, 0.9, 0, 0.3, 0.2},
      {{65, -14, -124}, 0.7, 0, 1, 0},   {{68, -13, -126}, 0.5, 0, 1, 0.5},
      {{70, -12, -126}, 0.3, 0, 1, 0.1}, {{70, -12, -126}, 0.1, 0.35, 1, 0.6},
      {{50, -20, -100}, 0, 0.8, 1, 0.3}, {{20, -22, -44}, 0, 1, 0, 0},
  };
  writeFrames(out, "bowl", std::size(frames), at, {222, 172}, {420, 540},
              [&](cairo_t* cr, size_t n) {
                const MinceFrame& f = frames[n];
                cairo_save(cr);
                holdItem(cr, at, f.pose);
                smallBowl(cr, kMinceBowl, true, [&] { minceHeap(cr, f.fill); });
                cairo_restore(cr);
                if (f.from < f.to) {
                  Point lip = onScreen(at, f.pose, {kMinceBowl.rx + 4, kMinceBowl.rimY - 10});
                  minceStream(cr, lip, f.from, f.to, f.phase);
                }
              });
}

// ---- The dish with the egg -------------------------------------------------------------------

const SmallBowl kEggDish{104, 32, -22, 52, 42, palette::green};

// Drops of egg white thrown up where the egg lands.
void splash(cairo_t* cr, Point at) {
  const double drops[][3] = {{-48, -14, 4}, {-30, -26, 3}, {40, -24, 3.5}, {58, -10, 3}};
  for (const auto& d : drops) {
    ellipse(cr, at.x + d[0], at.y + d[1], d[2], d[2]);
    shadedOutlined(cr, palette::white, 2);
  }
}

struct EggFrame {
  Pose pose;
  double slide;  // how far the egg has slid towards the lip, in the dish (< 0: it has left)
  double fall;   // 0..1 of its fall into the big bowl, once it has left
};

void eggDishFrames(Output& out) {
  const Spot at = kEggDishPour;
  const EggFrame frames[] = {
      {{0, 0, 0}, 0, 0},        {{25, 10, -40}, 28, 0},   {{45, 22, -76}, 62, 0},
      {{60, 28, -92}, -1, 0.5}, {{60, 28, -92}, -1, 1.0},
  };
  writeFrames(out, "egg", std::size(frames), at, {222, 124}, {420, 400},
              [&](cairo_t* cr, size_t n) {
                const EggFrame& f = frames[n];
                cairo_save(cr);
                holdItem(cr, at, f.pose);
                bool inDish = f.slide >= 0;
                smallBowl(cr, kEggDish, false, [&] {
                  if (inDish && f.slide < 40) rawEgg(cr, f.slide, kEggDish.rimY + 2, 54);
                });
                // Sliding over the lip, the egg lies on top of the dish's front.
                if (inDish && f.slide >= 40) rawEgg(cr, f.slide, kEggDish.rimY - 6, 54);
                cairo_restore(cr);
                if (!inDish) {
                  Point lip = onScreen(at, f.pose, {kEggDish.rx, kEggDish.rimY});
                  Point land{kEggLandX, kSurfaceY - 12};
                  if (f.fall < 1) {
                    Point p = bezier(lip, {lip.x + 30, lip.y}, land, f.fall);
                    cairo_save(cr);
                    cairo_translate(cr, p.x, p.y);
                    cairo_rotate(cr, 1.1);
                    cairo_scale(cr, 1, 1.25);
                    rawEgg(cr, 0, 0, 34);
                    cairo_restore(cr);
                  } else {
                    rawEgg(cr, land.x, land.y, 60);
                    splash(cr, land);
                  }
                }
              });
}

// ---- The syrup bottle ------------------------------------------------------------------------

constexpr double kBottleHalf = 46, kBottleTop = -112, kBottleBottom = 108;

void bottlePath(cairo_t* cr, double inset) {
  const double w = kBottleHalf - inset, neck = 16 - inset * 0.5;
  const double mouth = kBottleTop + 12 + inset, shoulder = -20, bottom = kBottleBottom - inset;
  cairo_move_to(cr, -neck, mouth);
  cairo_line_to(cr, neck, mouth);
  cairo_line_to(cr, neck, -66);
  cairo_curve_to(cr, neck, -40, w, -46, w, shoulder);
  cairo_line_to(cr, w, bottom - 18);
  cairo_curve_to(cr, w, bottom, w - 6, bottom, w - 18, bottom);
  cairo_line_to(cr, -w + 18, bottom);
  cairo_curve_to(cr, -w + 6, bottom, -w, bottom, -w, bottom - 18);
  cairo_line_to(cr, -w, shoulder);
  cairo_curve_to(cr, -w, -46, -neck, -40, -neck, -66);
  cairo_close_path(cr);
}

// The bottle, drawn in its own coordinates, with syrup up to the height `level` of the screen
// space `screen` (the syrup stays level as the bottle tips).
void syrupBottle(cairo_t* cr, const FontFace& font, const cairo_matrix_t& screen, double level) {
  bottlePath(cr, 0);
  setColour(cr, lighter(kSyrup, 0.75), 0.95);
  cairo_fill(cr);
  cairo_save(cr);
  bottlePath(cr, 6);
  cairo_clip(cr);
  belowLevelPath(cr, screen, level);
  setColour(cr, kSyrup);
  cairo_fill(cr);
  cairo_restore(cr);
  bottlePath(cr, 0);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gloss(cr, -kBottleHalf + 16, 30, 8, 50, 0.7);
  // The lip of the open mouth.
  roundedRect(cr, -20, kBottleTop, 40, 14, 5);
  shadedOutlined(cr, lighter(kSyrup, 0.75), 4);
  // The label: a golden drop and the word.
  roundedRect(cr, -kBottleHalf + 6, 4, 2 * kBottleHalf - 12, 76, 10);
  shadedOutlined(cr, palette::cream, 4);
  cairo_move_to(cr, 0, 14);
  cairo_curve_to(cr, 8, 26, 16, 34, 16, 42);
  cairo_curve_to(cr, 16, 52, 8, 56, 0, 56);
  cairo_curve_to(cr, -8, 56, -16, 52, -16, 42);
  cairo_curve_to(cr, -16, 34, -8, 26, 0, 14);
  cairo_close_path(cr);
  shadedOutlined(cr, kSyrup, 3);
  gloss(cr, -5, 42, 4, 6, 0.8);
  outlinedText(cr, font, "SYRUP", 0, 74, 15, palette::red, 2);
}

struct SyrupFrame {
  Pose pose;
  double fill;
  enum Flow { kNone, kDrip, kStream, kBroken, kLastDrop } flow;
  double wobble;
};

void syrupDrop(cairo_t* cr, Point p, double r) {
  cairo_move_to(cr, p.x, p.y - r * 2);
  cairo_curve_to(cr, p.x + r * 0.4, p.y - r, p.x + r, p.y - r * 0.4, p.x + r, p.y + r * 0.2);
  cairo_curve_to(cr, p.x + r, p.y + r * 1.1, p.x - r, p.y + r * 1.1, p.x - r, p.y + r * 0.2);
  cairo_curve_to(cr, p.x - r, p.y - r * 0.4, p.x - r * 0.4, p.y - r, p.x, p.y - r * 2);
  cairo_close_path(cr);
  shadedOutlined(cr, kSyrup, 3);
}

void syrupFlow(cairo_t* cr, Point mouth, const SyrupFrame& f) {
  Point land{kSyrupLandX + f.wobble * 3, kSurfaceY - 14};
  switch (f.flow) {
    case SyrupFrame::kNone:
      return;
    case SyrupFrame::kDrip:
      syrupDrop(cr, {mouth.x + 2, mouth.y + 12}, 6);
      return;
    case SyrupFrame::kStream:
      cairo_move_to(cr, mouth.x, mouth.y);
      cairo_curve_to(cr, mouth.x + 10, mouth.y + 16, land.x - f.wobble * 4, land.y - 30, land.x,
                     land.y);
      syrupRibbon(cr, 8);
      ellipse(cr, land.x, land.y + 2, 20 + f.wobble, 7);
      shadedOutlined(cr, kSyrup, 3);
      return;
    case SyrupFrame::kBroken:
      cairo_move_to(cr, mouth.x, mouth.y);
      cairo_line_to(cr, mouth.x + 3, mouth.y + 14);
      syrupRibbon(cr, 5);
      syrupDrop(cr, {(mouth.x + land.x) / 2 + 2, (mouth.y + land.y) / 2 + 4}, 6);
      ellipse(cr, land.x, land.y + 2, 18, 6);
      shadedOutlined(cr, kSyrup, 3);
      return;
    case SyrupFrame::kLastDrop:
      syrupDrop(cr, {land.x, land.y - 12}, 6);
      return;
  }
}

void syrupBottleFrames(Output& out) {
  FontFace font(out.fontFile());
  const Spot at = kSyrupPour;
  using F = SyrupFrame;
  const F frames[] = {
      {{0, 0, 0}, 0.72, F::kNone, 0},          {{35, 10, -20}, 0.72, F::kNone, 0},
      {{70, 25, -45}, 0.7, F::kNone, 0},       {{100, 45, -60}, 0.66, F::kDrip, 0},
      {{112, 56, -65}, 0.6, F::kStream, 0},    {{115, 58, -66}, 0.52, F::kStream, 1},
      {{115, 58, -66}, 0.44, F::kStream, -1},  {{115, 58, -66}, 0.36, F::kStream, 0.5},
      {{112, 56, -65}, 0.3, F::kStream, -0.5}, {{95, 50, -58}, 0.26, F::kBroken, 0},
      {{50, 15, -30}, 0.24, F::kLastDrop, 0},
  };
  writeFrames(
      out, "syrup", std::size(frames), at, {104, 232}, {420, 350}, [&](cairo_t* cr, size_t n) {
        const F& f = frames[n];
        cairo_matrix_t screen;
        cairo_get_matrix(cr, &screen);
        cairo_save(cr);
        holdItem(cr, at, f.pose);
        syrupBottle(cr, font, screen,
                    fillLevel(at, f.pose, kBottleHalf, kBottleTop + 30, kBottleBottom, f.fill));
        cairo_restore(cr);
        syrupFlow(cr, onScreen(at, f.pose, {0, kBottleTop}), f);
      });
}

}  // namespace

void writePourItems(Output& out) {
  minceBowlFrames(out);
  eggDishFrames(out);
  syrupBottleFrames(out);
}

}  // namespace assetgen
