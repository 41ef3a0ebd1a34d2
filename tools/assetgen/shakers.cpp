// The salt and the pepper shaker, standing and shaking. The stove gives a shaker its standing
// picture back after shaking without resizing it, so every frame has the standing picture's
// size; it is narrow enough for the two shakers to stand side by side by the stove. Tipped, a
// shaker is lifted so its cap is above what it seasons, and the grains fall a short way down:
// into the bowl's opening from the pour spot beside it, onto the food in the pan by the stove.
#include <cmath>
#include <string>

#include "tools/assetgen/burgerscene2_art.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

using namespace mixing;

constexpr int kW = 170, kH = 190;
constexpr double kHalf = 35, kCapTop = -75, kCapBottom = -40, kBottom = 75;

struct Shaker {
  const char* prefix;
  Colour grains;
  Colour cap;
  const char* letter;
};

void glassPath(cairo_t* cr, double inset) {
  roundedRect(cr, -kHalf + inset, kCapBottom - 4 + inset, 2 * (kHalf - inset),
              kBottom - kCapBottom + 4 - 2 * inset, 16 - inset);
}

void capPath(cairo_t* cr) {
  cairo_move_to(cr, -kHalf - 3, kCapBottom);
  cairo_line_to(cr, -kHalf - 3, kCapTop + 22);
  cairo_curve_to(cr, -kHalf, kCapTop - 2, kHalf, kCapTop - 2, kHalf + 3, kCapTop + 22);
  cairo_line_to(cr, kHalf + 3, kCapBottom);
  cairo_close_path(cr);
}

// The shaker in its own coordinates, filled up to the screen height `level` of `screen`.
void shaker(cairo_t* cr, const Shaker& s, const FontFace& font, const cairo_matrix_t& screen,
            double level) {
  glassPath(cr, 0);
  setColour(cr, Colour{0.86, 0.94, 0.98}, 0.95);
  cairo_fill(cr);
  cairo_save(cr);
  glassPath(cr, 5);
  cairo_clip(cr);
  belowLevelPath(cr, screen, level);
  cairo_clip_preserve(cr);
  setColour(cr, s.grains);
  cairo_fill(cr);
  // Specks, so the filling reads as grains.
  for (int i = 0; i < 40; ++i) {
    double x = -kHalf + 8 + std::fmod(i * 23.7, 2 * kHalf - 16);
    double y = kCapBottom + std::fmod(i * 37.3, kBottom - kCapBottom);
    ellipse(cr, x, y, 1.6, 1.6);
  }
  setColour(cr, s.grains.r > 0.5 ? darker(s.grains, 0.25) : lighter(s.grains, 0.3));
  cairo_fill(cr);
  cairo_restore(cr);
  glassPath(cr, 0);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gloss(cr, -kHalf + 12, 10, 6, 36, 0.75);
  // The label: a round badge with the first letter.
  ellipse(cr, 4, 26, 21, 21);
  shadedOutlined(cr, s.cap, 4);
  outlinedText(cr, font, s.letter, 4, 35, 26, palette::white, 2.5);
  // The cap with its holes.
  capPath(cr);
  shadedOutlined(cr, s.cap, 5);
  gloss(cr, -12, kCapTop + 14, 12, 5, 0.6);
  for (double x : {-14.0, 0.0, 14.0}) {
    ellipse(cr, x, kCapTop + 8 + std::fabs(x) * 0.25, 3, 2.2);
  }
  setColour(cr, palette::outline);
  cairo_fill(cr);
  roundedRect(cr, -kHalf - 5, kCapBottom - 6, 2 * kHalf + 10, 10, 4);
  shadedOutlined(cr, darker(s.cap, 0.15), 4);
}

// Grains falling from the cap: `spread` 0 is a puff at the cap, 1 a trail all the way down.
void grains(cairo_t* cr, const Shaker& s, Point cap, double spread, unsigned seed) {
  Scatter scatter(seed);
  // A widening cone below the holes, thinning out further down.
  const double fall = 18 + 38 * spread;
  for (int i = 0; i < 34; ++i) {
    double d = fall * std::sqrt(scatter.next(0, 1));
    double x = cap.x - 8 + scatter.next(-1, 1) * (4 + d * 0.3);
    double y = cap.y + 4 + d;
    ellipse(cr, x, y, 2.6, 2.6);
  }
  cairo_path_t* dots = cairo_copy_path(cr);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_append_path(cr, dots);
  setColour(cr, s.grains);
  cairo_fill(cr);
  cairo_path_destroy(dots);
}

struct ShakeFrame {
  Pose pose;
  double fill;
  double spread;  // < 0: no grains
};

void shakerFrames(Output& out, const FontFace& font, const Shaker& s) {
  // Where in the picture the shaker stands: any spot will do, the frames only move it within.
  const Spot at = kShakerPour;
  const ShakeFrame frames[] = {
      {{0, 0, 0}, 0.7, -1},      {{60, 0, -20}, 0.68, -1},   {{105, 0, -36}, 0.62, 0.2},
      {{92, 2, -40}, 0.58, 0.9}, {{110, 0, -34}, 0.54, 0.3}, {{95, 0, -38}, 0.5, 1.0},
  };
  const Size size{kW, kH};
  writeFrames(out, s.prefix, std::size(frames), at, size, size, [&](cairo_t* cr, size_t n) {
    const ShakeFrame& f = frames[n];
    cairo_matrix_t screen;
    cairo_get_matrix(cr, &screen);
    cairo_save(cr);
    holdItem(cr, at, f.pose);
    shaker(cr, s, font, screen, fillLevel(at, f.pose, kHalf, kCapBottom, kBottom, f.fill));
    cairo_restore(cr);
    if (f.spread >= 0) grains(cr, s, onScreen(at, f.pose, {0, kCapTop}), f.spread, unsigned(n));
  });
}

}  // namespace

void writeShakers(Output& out) {
  FontFace font(out.fontFile());
  shakerFrames(out, font, {"whitesalt", palette::white, palette::blue, "S"});
  shakerFrames(out, font, {"brownsalt", Colour{0.22, 0.15, 0.11}, palette::red, "P"});
}

}  // namespace assetgen
