// The patties and onion pieces of the stove, raw, salted and fried. A child must tell the
// stages apart at a glance: raw patties are pink-red, salted ones carry white specks, fried
// ones are brown with grill marks; onion pieces go from pale to speckled to golden. Every
// stage of a piece has the size of its first picture, since the game swaps the picture on the
// same sprite.
#include <cmath>
#include <string>

#include "tools/assetgen/burgerscene3_art.h"
#include "tools/assetgen/onion_rings.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

using stove::Scatter;

enum class Stage { raw, salted, fried };

// A round piece lying flat, seen from above and a little in front: a top face of radii
// (rx, ry) over a side of `thickness`. The edge wobbles a little, as hand-made food does.
struct Piece {
  double rx, ry, thickness;
  double wobble;
  unsigned seed;

  double radius(double a) const {
    return 1 + wobble * (std::sin(5 * a + seed) * 0.6 + std::sin(3 * a + 2 * seed) * 0.4);
  }
  void point(cairo_t* cr, double a, double drop, bool first) const {
    double r = radius(a);
    double x = rx * r * std::cos(a), y = ry * r * std::sin(a) + drop;
    if (first) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  // The top face.
  void topPath(cairo_t* cr, double scale = 1) const {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    for (int i = 0; i <= 96; ++i) point(cr, 2 * M_PI * i / 96, 0, i == 0);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  // Top face and side together: the upper half of the top, the lower half lowered.
  void silhouettePath(cairo_t* cr) const {
    for (int i = 0; i <= 48; ++i) point(cr, M_PI + M_PI * i / 48, 0, i == 0);
    for (int i = 0; i <= 48; ++i) point(cr, M_PI * i / 48, thickness, false);
    cairo_close_path(cr);
  }
};

// Specks strewn over the top face: salt (white grains) or pepper (dark grains).
void specks(cairo_t* cr, const Piece& piece, int count, Colour colour, double size, unsigned seed) {
  Scatter scatter(seed);
  cairo_save(cr);
  piece.topPath(cr, 0.9);
  cairo_clip(cr);
  for (int i = 0; i < count; ++i) {
    double x = scatter.between(-piece.rx, piece.rx);
    double y = scatter.between(-piece.ry, piece.ry);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, scatter.between(0, M_PI));
    double s = size * scatter.between(0.7, 1.3);
    cairo_rectangle(cr, -s / 2, -s / 2, s, s);
    cairo_restore(cr);
    flatOutlined(cr, colour, 1.2);
  }
  cairo_restore(cr);
}

void sideAndTop(cairo_t* cr, const Piece& piece, Colour side, Colour top, double outline) {
  piece.silhouettePath(cr);
  flatOutlined(cr, side, outline);
  piece.topPath(cr);
  shadedOutlined(cr, top, outline);
}

// Patties: minced meat, then cooking through, then browned with grill marks.
const Colour kRawMeat{0.93, 0.42, 0.45};
const Colour kSaltedMeat{0.86, 0.45, 0.40};
const Colour kFriedMeat{0.58, 0.31, 0.15};

void minceTexture(cairo_t* cr, const Piece& piece, Colour colour, unsigned seed) {
  Scatter scatter(seed);
  cairo_save(cr);
  piece.topPath(cr, 0.92);
  cairo_clip(cr);
  for (int i = 0; i < 70; ++i) {
    double x = scatter.between(-piece.rx, piece.rx), y = scatter.between(-piece.ry, piece.ry);
    double a = scatter.between(0, 2 * M_PI), len = piece.rx * 0.09;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * std::cos(a), y + len * std::sin(a), x + len * std::cos(a + 1.8),
                   y + len * std::sin(a + 1.8), x + 1.6 * len * std::cos(a + 0.9),
                   y + 1.6 * len * std::sin(a + 0.9));
    setColour(cr, i % 2 ? lighter(colour, 0.35) : darker(colour, 0.18), 0.8);
    cairo_set_line_width(cr, piece.rx * 0.045);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void grillMarks(cairo_t* cr, const Piece& piece) {
  cairo_save(cr);
  piece.topPath(cr, 0.86);
  cairo_clip(cr);
  for (int i = -2; i <= 2; ++i) {
    double x = i * piece.rx * 0.36;
    cairo_move_to(cr, x - piece.rx * 0.35, -piece.ry);
    cairo_line_to(cr, x + piece.rx * 0.35, piece.ry);
  }
  setColour(cr, Colour{0.26, 0.12, 0.05}, 0.85);
  cairo_set_line_width(cr, piece.rx * 0.11);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void patty(cairo_t* cr, const Piece& piece, Stage stage) {
  double outline = piece.rx > 60 ? 5 : 4;
  switch (stage) {
    case Stage::raw:
      sideAndTop(cr, piece, darker(kRawMeat, 0.12), kRawMeat, outline);
      minceTexture(cr, piece, kRawMeat, piece.seed);
      break;
    case Stage::salted:
      // The underside has started to brown; the top is still pink, with salt on it.
      sideAndTop(cr, piece, Colour{0.62, 0.34, 0.20}, kSaltedMeat, outline);
      minceTexture(cr, piece, kSaltedMeat, piece.seed);
      specks(cr, piece, int(piece.rx * 0.7), palette::white, piece.rx * 0.07, piece.seed + 1);
      break;
    case Stage::fried:
      sideAndTop(cr, piece, darker(kFriedMeat, 0.2), kFriedMeat, outline);
      minceTexture(cr, piece, kFriedMeat, piece.seed);
      grillMarks(cr, piece);
      specks(cr, piece, int(piece.rx * 0.45), Colour{0.12, 0.10, 0.09}, piece.rx * 0.06,
             piece.seed + 2);
      break;
  }
  gloss(cr, -piece.rx * 0.3, -piece.ry * 0.45, piece.rx * 0.35, piece.ry * 0.16,
        stage == Stage::raw ? 0.45 : 0.3);
}

// Onion pieces: a slice of the purple onion, its rings pale. In the pan the slice falls apart
// into its rings, which soften to pale gold (salted) and then fry golden (peppered): rings with
// see-through gaps between them and in the middle, the way fried onion looks, never a solid
// disc that would read as a biscuit.
void rawOnion(cairo_t* cr, const Piece& piece, double outline) {
  const Colour skin = palette::purple;
  const Colour ring{0.80, 0.58, 0.78};
  sideAndTop(cr, piece, darker(skin, 0.15), skin, outline);
  piece.topPath(cr, 0.86);
  setColour(cr, Colour{0.98, 0.90, 0.96});
  cairo_fill(cr);
  for (double k : {0.68, 0.48, 0.28}) {
    piece.topPath(cr, k);
    setColour(cr, ring);
    cairo_set_line_width(cr, piece.rx * 0.05);
    cairo_stroke(cr);
  }
  piece.topPath(cr, 0.12);
  setColour(cr, ring);
  cairo_fill(cr);
}

// The rings a slice falls apart into: the outer one where the slice lay, the inner one a
// little off its middle. x, y, radius across and band width, in parts of the piece's rx.
struct RingPlace {
  double x, y, r, band;
};
constexpr RingPlace kRings[] = {{0, 0, 1.0, 0.3}, {0.04, 0.04, 0.5, 0.28}};

void ringsPath(cairo_t* cr, const Piece& piece) {
  for (const RingPlace& ring : kRings) {
    onionRingPath(cr, ring.x * piece.rx, ring.y * piece.ry, ring.r * piece.rx, ring.r * piece.ry,
                  ring.band * piece.rx);
  }
}

// Grains strewn over the rings only.
void ringSpecks(cairo_t* cr, const Piece& piece, int count, Colour colour, double size,
                unsigned seed) {
  Scatter scatter(seed);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  ringsPath(cr, piece);
  cairo_clip(cr);
  for (int i = 0; i < count; ++i) {
    double x = scatter.between(-piece.rx, piece.rx);
    double y = scatter.between(-piece.ry, piece.ry);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, scatter.between(0, M_PI));
    double s = size * scatter.between(0.7, 1.3);
    cairo_rectangle(cr, -s / 2, -s / 2, s, s);
    cairo_restore(cr);
    flatOutlined(cr, colour, 1.2);
  }
  cairo_restore(cr);
}

void onion(cairo_t* cr, const Piece& piece, Stage stage) {
  if (stage == Stage::raw) {
    rawOnion(cr, piece, piece.rx > 45 ? 4.5 : 4);
    gloss(cr, -piece.rx * 0.3, -piece.ry * 0.45, piece.rx * 0.3, piece.ry * 0.14, 0.5);
    return;
  }
  const bool fried = stage == Stage::fried;
  const Colour body = fried ? kFriedOnion : kSofteningOnion;
  // The softening outer ring keeps a blush of the purple skin; frying browns it away.
  const Colour outer = fried ? body : mix(body, palette::purple, 0.35);
  // Thinner than the other pieces' outline: the bands are narrow.
  const double outline = 3;
  for (const RingPlace& ring : kRings) {
    const Colour colour = &ring == kRings ? outer : body;
    const double x = ring.x * piece.rx, y = ring.y * piece.ry;
    const double rx = ring.r * piece.rx, ry = ring.r * piece.ry, band = ring.band * piece.rx;
    // The ring's side, under it, then its top.
    onionRing(cr, x, y + piece.thickness * 0.7, rx, ry, band, outline, darker(colour, 0.25));
    onionRing(cr, x, y, rx, ry, band, outline, colour);
  }
  ringSpecks(cr, piece, int(piece.rx * 0.8), palette::white, piece.rx * 0.08, piece.seed + 1);
  if (fried) {
    ringSpecks(cr, piece, int(piece.rx * 0.5), Colour{0.12, 0.10, 0.09}, piece.rx * 0.07,
               piece.seed + 2);
  }
}

using Draw = void (*)(cairo_t*, const Piece&, Stage);

void write(Output& out, const std::string& name, int width, int height, const Piece& piece,
           Draw draw, Stage stage) {
  Picture pic(width, height);
  cairo_t* cr = pic.cr();
  // The top face sits a little above the centre, so that face and side share the middle.
  cairo_translate(cr, width / 2.0, height / 2.0 - piece.thickness / 2);
  draw(cr, piece, stage);
  out.picture(pic, name);
}

}  // namespace

void writeFriedFood(Output& out) {
  // On the plate: places 110 apart, so a piece is a little narrower than that.
  const Piece smallPatty{42, 31, 9, 0.03, 3};
  const Piece bigPatty{78, 64, 14, 0.03, 3};
  const Piece smallOnion{40, 33, 6, 0.015, 5};
  const Piece bigOnion{44, 36, 7, 0.015, 5};
  write(out, "tikki_small1.png", 92, 80, smallPatty, patty, Stage::raw);
  write(out, "tikki_small3.png", 92, 80, smallPatty, patty, Stage::fried);
  write(out, "tikki_big1.png", 170, 150, bigPatty, patty, Stage::raw);
  write(out, "tikki_big2.png", 170, 150, bigPatty, patty, Stage::salted);
  write(out, "tikki_big3.png", 170, 150, bigPatty, patty, Stage::fried);
  write(out, "onion_small1.png", 88, 78, smallOnion, onion, Stage::raw);
  write(out, "onion_small3.png", 88, 78, smallOnion, onion, Stage::fried);
  write(out, "onion_big1.png", 96, 86, bigOnion, onion, Stage::raw);
  write(out, "onion_big2.png", 96, 86, bigOnion, onion, Stage::salted);
  write(out, "onion_big3.png", 96, 86, bigOnion, onion, Stage::fried);
}

}  // namespace assetgen
