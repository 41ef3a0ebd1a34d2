// The stove scene's hardware: the cooker top with its knob, the frying pan, the plate and the
// hidden drop areas.
#include <cmath>

#include "tools/assetgen/burgerscene3_art.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

using stove::kBowl;
using stove::kBowlInner;
using stove::kBowlRim;
using stove::Placed;

const Colour kEnamel{0.30, 0.66, 0.92};
const Colour kHob{0.86, 0.89, 0.92};
const Colour kIron{0.22, 0.22, 0.25};
const Colour kPanWall = palette::red;
const Colour kNonStick{0.25, 0.26, 0.30};

// The knob's pointer at each of its angles (clockwise from its first): OFF, ON, OFF again.
constexpr double kMarkRadius = 69;
constexpr double kDialRadius = 90;
constexpr double kKnobRadius = 42;

void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }

// A cast-iron pan support: a ring with arms reaching in towards the flame.
void grate(cairo_t* cr, double cx, double cy, double ringRadius, double armInner, int arms,
           double width) {
  for (int i = 0; i < arms; ++i) {
    double a = M_PI / arms + 2 * M_PI * i / arms;
    cairo_move_to(cr, cx + armInner * std::cos(a), cy + armInner * std::sin(a));
    cairo_line_to(cr, cx + (ringRadius + width / 2) * std::cos(a),
                  cy + (ringRadius + width / 2) * std::sin(a));
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, ringRadius, 0, 2 * M_PI);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, width + 5);
  cairo_stroke_preserve(cr);
  setColour(cr, kIron);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A small back burner: cap and grate.
void backBurner(cairo_t* cr, double cx, double cy) {
  circle(cr, cx, cy, 40);
  setColour(cr, darker(kHob, 0.12));
  cairo_fill(cr);
  circle(cr, cx, cy, 24);
  shadedOutlined(cr, kIron, 4);
  circle(cr, cx, cy, 10);
  setColour(cr, palette::steel);
  cairo_fill(cr);
  grate(cr, cx, cy, 50, 28, 4, 9);
}

// A flame the size of a letter, standing on (x, y + 10): a tall tongue curling to the right
// and a short one on its left.
void smallFlame(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x + 3, y - 12);
  cairo_curve_to(cr, x + 4, y - 5, x + 9, y - 2, x + 8, y + 4);
  cairo_curve_to(cr, x + 8, y + 8, x + 4, y + 10, x, y + 10);
  cairo_curve_to(cr, x - 5, y + 10, x - 8, y + 7, x - 8, y + 3);
  cairo_curve_to(cr, x - 8, y - 1, x - 6, y - 3, x - 6, y - 6);
  cairo_curve_to(cr, x - 3, y - 4, x - 2, y - 2, x - 2, y);
  cairo_curve_to(cr, x - 1, y - 4, x + 3, y - 7, x + 3, y - 12);
  cairo_close_path(cr);
  flatOutlined(cr, Colour{1.0, 0.40, 0.08}, 1.8);
  cairo_move_to(cr, x + 1, y - 2);
  cairo_curve_to(cr, x + 4, y + 1, x + 5, y + 4, x + 4, y + 6);
  cairo_curve_to(cr, x + 3, y + 8, x - 3, y + 8, x - 4, y + 6);
  cairo_curve_to(cr, x - 5, y + 3, x - 1, y + 1, x + 1, y - 2);
  cairo_close_path(cr);
  setColour(cr, palette::yellow);
  cairo_fill(cr);
}

// The dial printed around the knob: where its pointer stands when the stove is off, on, and
// switched off again.
void dial(cairo_t* cr, const FontFace& font, double cx, double cy) {
  circle(cr, cx, cy + 4, kDialRadius);
  setColour(cr, palette::outline, 0.25);
  cairo_fill(cr);
  circle(cr, cx, cy, kDialRadius);
  shadedOutlined(cr, palette::cream, 5);
  circle(cr, cx, cy + 5, kKnobRadius + 3);
  setColour(cr, palette::outline, 0.45);
  cairo_fill(cr);
  struct Mark {
    const char* word;
    double angle;  // of the pointer, in cairo's picture (y down)
    Colour colour;
  };
  const Mark marks[] = {{"OFF", M_PI, Colour{0.35, 0.38, 0.42}},
                        {"ON", -M_PI / 2, palette::red},
                        {"OFF", 0, Colour{0.35, 0.38, 0.42}}};
  for (const Mark& m : marks) {
    double c = std::cos(m.angle), s = std::sin(m.angle);
    // A little wedge pointing at the knob, then the word beyond it.
    double tipR = kKnobRadius + 4, baseR = kKnobRadius + 10;
    cairo_move_to(cr, cx + tipR * c, cy + tipR * s);
    cairo_line_to(cr, cx + baseR * c - 5 * s, cy + baseR * s + 5 * c);
    cairo_line_to(cr, cx + baseR * c + 5 * s, cy + baseR * s - 5 * c);
    cairo_close_path(cr);
    setColour(cr, m.colour);
    cairo_fill(cr);
    if (!font.face()) continue;
    cairo_set_font_face(cr, font.face());
    cairo_set_font_size(cr, 19);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, m.word, &ext);
    double x = cx + kMarkRadius * c, y = cy + kMarkRadius * s;
    cairo_move_to(cr, x - ext.x_bearing - ext.width / 2, y - ext.y_bearing - ext.height / 2);
    setColour(cr, m.colour);
    cairo_show_text(cr, m.word);
  }
  // A little flame beside ON, for those who cannot read yet.
  smallFlame(cr, cx + 25, cy - kMarkRadius - 1);
}

void stoveTop(Output& out) {
  const Placed p{stove::kStove, 740, 740};
  Picture pic(p.width, p.height);
  cairo_t* cr = pic.cr();
  // The body: blue enamel round a steel hob, from the worktop's edge to the bottom of the screen.
  roundedRect(cr, p.x(36), p.y(686), 722, 644, 44);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  roundedRect(cr, p.x(32), p.y(690), 726, 644, 44);
  shadedOutlined(cr, kEnamel, 7);
  roundedRect(cr, p.x(54), p.y(668), 682, 600, 28);
  shadedOutlined(cr, kHob, 5);
  gloss(cr, p.x(200), p.y(640), 140, 14, 0.6);
  // The big burner that the pan stands on.
  double bx = p.x(kBowl.x), by = p.y(kBowl.y);
  circle(cr, bx, by, kBowlRim + 34);
  setColour(cr, darker(kHob, 0.1));
  cairo_fill(cr);
  circle(cr, bx, by, kBowlRim - 30);
  shadedOutlined(cr, kIron, 5);
  grate(cr, bx, by, kBowlRim + 18, kBowlRim - 40, 8, 14);
  backBurner(cr, p.x(130), p.y(590));
  backBurner(cr, p.x(672), p.y(590));
  FontFace font(out.fontFile());
  dial(cr, font, p.x(stove::kKnob.x), p.y(stove::kKnob.y));
  out.picture(pic, "stove.png");
}

// The knob turns clockwise about its centre: its pointer starts at OFF on the left, stands up
// at ON after a quarter turn and at OFF on the right after a half turn. Nothing on it depends
// on the light's direction, so it looks right at every angle.
void knob(Output& out) {
  const int size = 100;
  Picture pic(size, size);
  cairo_t* cr = pic.cr();
  cairo_translate(cr, size / 2.0, size / 2.0);
  circle(cr, 0, 0, kKnobRadius);
  flatOutlined(cr, palette::red, 5);
  circle(cr, 0, 0, kKnobRadius - 8);
  setColour(cr, lighter(palette::red, 0.25));
  cairo_fill(cr);
  gloss(cr, 0, 0, kKnobRadius - 10, kKnobRadius - 10, 0.35);
  roundedRect(cr, -kKnobRadius + 4, -13, 2 * kKnobRadius - 8, 26, 13);
  flatOutlined(cr, darker(palette::red, 0.15), 4);
  cairo_move_to(cr, -kKnobRadius + 12, 0);
  cairo_line_to(cr, -8, 0);
  setColour(cr, palette::white);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  circle(cr, -kKnobRadius + 12, 0, 6);
  flatOutlined(cr, palette::white, 2);
  out.picture(pic, "stovebtn.png");
}

// The pan's handle, reaching from under its wall down and to the left, away from the knob;
// as a plain dark shape when `silhouette` is set.
void handle(cairo_t* cr, double bx, double by, bool silhouette) {
  cairo_save(cr);
  cairo_translate(cr, bx, by);
  cairo_rotate(cr, std::atan2(0.835, -0.55));
  if (silhouette) {
    roundedRect(cr, kBowlRim - 20, -24, 186, 48, 24);
    setColour(cr, palette::outline);
    cairo_fill(cr);
  } else {
    roundedRect(cr, kBowlRim - 20, -14, 70, 28, 8);
    shadedOutlined(cr, palette::steel, 4);
    roundedRect(cr, kBowlRim + 36, -24, 130, 48, 24);
    flatOutlined(cr, Colour{0.20, 0.20, 0.23}, 5);
    roundedRect(cr, kBowlRim + 48, -14, 104, 10, 5);
    setColour(cr, palette::white, 0.25);
    cairo_fill(cr);
    circle(cr, kBowlRim + 144, 0, 8);
    flatOutlined(cr, kHob, 3);
  }
  cairo_restore(cr);
}

// Seen from above: a red pan with a dark non-stick surface and a black handle reaching down to
// the left, away from the knob.
void pan(Output& out) {
  const Placed p{stove::kPan, 440, 524};
  Picture pic(p.width, p.height);
  cairo_t* cr = pic.cr();
  double bx = p.x(kBowl.x), by = p.y(kBowl.y);
  // One shadow for pan and handle together, falling down and to the right.
  cairo_push_group(cr);
  cairo_translate(cr, 5, 7);
  circle(cr, bx, by, kBowlRim);
  setColour(cr, palette::outline);
  cairo_fill(cr);
  handle(cr, bx, by, true);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.3);
  handle(cr, bx, by, false);
  circle(cr, bx, by, kBowlRim);
  shadedOutlined(cr, kPanWall, 6);
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx, by, kBowlRim - 9, M_PI * 1.05, M_PI * 1.6);
  setColour(cr, palette::white, 0.55);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The cooking surface: darker towards its edge, with a soft sheen.
  circle(cr, bx, by, kBowlInner);
  cairo_pattern_t* surface = cairo_pattern_create_radial(bx - 30, by - 30, 10, bx, by, kBowlInner);
  Colour centre = lighter(kNonStick, 0.12), edge = darker(kNonStick, 0.25);
  cairo_pattern_add_color_stop_rgb(surface, 0, centre.r, centre.g, centre.b);
  cairo_pattern_add_color_stop_rgb(surface, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, surface);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(surface);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (double r : {50.0, 95.0, 135.0}) {
    circle(cr, bx, by, r);
    setColour(cr, palette::white, 0.05);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  gloss(cr, bx - 60, by - 70, 60, 26, 0.18);
  out.picture(pic, "nonstick.png");
}

// A long white plate with a blue band; its well holds three pieces side by side.
void plate(Output& out) {
  // Its top stays below the instruction line above it.
  const double left = 338, right = 712, top = 932, bottom = 806;
  const Placed p{stove::kPlate, 392, 2 * int(stove::kPlate.y - bottom + 4)};
  Picture pic(p.width, p.height);
  cairo_t* cr = pic.cr();
  roundedRect(cr, p.x(left + 4), p.y(top - 6), right - left, top - bottom, 56);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  roundedRect(cr, p.x(left), p.y(top), right - left, top - bottom, 56);
  shadedOutlined(cr, palette::white, 6);
  roundedRect(cr, p.x(left + 12), p.y(top - 12), right - left - 24, top - bottom - 24, 44);
  setColour(cr, palette::blue);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  roundedRect(cr, p.x(left + 24), p.y(top - 24), right - left - 48, top - bottom - 48, 34);
  setColour(cr, Colour{0.90, 0.94, 0.98});
  cairo_fill(cr);
  gloss(cr, p.x(430), p.y(top - 8), 70, 5, 0.8);
  out.picture(pic, "finalsize_plate.png");
}

// A drop area is never shown: only its size matters. The drawing (a dashed frame) is there
// for whoever shows it while checking a layout.
void dropArea(Output& out, const char* name, int size) {
  Picture pic(size, size);
  cairo_t* cr = pic.cr();
  roundedRect(cr, 3, 3, size - 6, size - 6, 12);
  const double dash[] = {14, 10};
  cairo_set_dash(cr, dash, 2, 0);
  setColour(cr, palette::purple, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  out.picture(pic, name);
}

}  // namespace

void writeStoveArt(Output& out) {
  stoveTop(out);
  knob(out);
  pan(out);
  plate(out);
  // The pan's area at scale 1 (patties) and at scale 1.3 (onion pieces): a piece counts as in
  // the pan when its box overlaps the area, so each area is the pan's rim shrunk by about
  // half a piece: a piece whose centre is anywhere on the pan counts, one lying beside it does
  // not. The same area at the plate's places makes a generous place there.
  dropArea(out, "Icon.png", 312);
  dropArea(out, "Icon-72.png", 244);
}

}  // namespace assetgen
