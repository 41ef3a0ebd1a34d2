// The stand mixer: its base and column (behind the bowl), its head raised and lowered with the
// whisk, the turning whisk, and the lamp and switch on the column.
#include <cmath>
#include <string>

#include "tools/assetgen/burgerscene2_art.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

using namespace mixing;

const Colour kBody = palette::red;
const Colour kPanel = palette::cream;

// The column, its foot and the control panel, in screen pixels.
constexpr double kColumnLeft = 618, kColumnRight = 742;
constexpr double kSlabTop = 884, kSlabBottom = 962;
// The head turns about its hinge on top of the column; the whisk hangs over the bowl's centre.
constexpr double kHingeX = 712, kHingeY = 566;
constexpr double kRaise = 18;  // degrees the raised head is tipped up
constexpr double kWhiskX = kRimX;
constexpr double kWhiskTop = 586, kWhiskBottom = 770;

void mixerBase(cairo_t* cr) {
  // The foot the bowl stands on: its top face, then its front.
  roundedRect(cr, 372, kSlabTop + 16, 376, kSlabBottom - kSlabTop - 16, 18);
  shadedOutlined(cr, darker(kBody, 0.12), 6);
  ellipse(cr, 558, kSlabTop + 16, 186, 18);
  shadedOutlined(cr, lighter(kBody, 0.12), 5);
  // The column, a little wider at its foot.
  cairo_move_to(cr, kColumnLeft, kSlabTop + 20);
  cairo_curve_to(cr, kColumnLeft + 12, 760, kColumnLeft + 22, 640, kColumnLeft + 26, kHingeY);
  cairo_curve_to(cr, kColumnLeft + 40, kHingeY - 40, kColumnRight - 10, kHingeY - 40,
                 kColumnRight - 6, kHingeY);
  cairo_curve_to(cr, kColumnRight - 4, 640, kColumnRight, 760, kColumnRight + 4, kSlabTop + 20);
  cairo_close_path(cr);
  shadedOutlined(cr, kBody, 6);
  gloss(cr, kColumnLeft + 46, 680, 14, 70, 0.5);
  // The control panel around the lamp and the switch.
  roundedRect(cr, 628, screenY(kSwitchAt.y) - 48, 104, 96, 16);
  shadedOutlined(cr, kPanel, 5);
  ellipse(cr, kLightAt.x, screenY(kLightAt.y), 19, 19);
  setColour(cr, darker(kPanel, 0.3));
  cairo_fill(cr);
}

// One picture of the head: lowered (tilt 0) or raised, the whisk still or turning.
struct HeadPose {
  double tilt;    // degrees, raised > 0
  double shake;   // pixels the running motor lifts the head by
  double turn;    // the whisk's turn, in radians
  bool spinning;  // draw motion lines around the whisk
};

void whisk(cairo_t* cr, double turn) {
  // The shaft and hub.
  roundedRect(cr, kWhiskX - 5, kWhiskTop - 4, 10, 44, 4);
  shadedOutlined(cr, palette::steel, 3.5);
  roundedRect(cr, kWhiskX - 18, kWhiskTop - 12, 36, 18, 6);
  shadedOutlined(cr, darker(palette::steel, 0.1), 4);
  // Balloon wires: loops seen edge-on at their turn, widest two thirds of the way down.
  const double top = kWhiskTop + 34, bottom = kWhiskBottom, half = 44;
  const int wires = 4;
  for (int i = 0; i < wires; ++i) {
    double w = half * std::cos(turn + i * M_PI / wires);
    cairo_move_to(cr, kWhiskX, top);
    cairo_curve_to(cr, kWhiskX + w * 0.5, top + 40, kWhiskX + w * 1.2, bottom - 70, kWhiskX + w,
                   bottom - 26);
    cairo_curve_to(cr, kWhiskX + w * 0.8, bottom - 4, kWhiskX + w * 0.2, bottom, kWhiskX, bottom);
    cairo_curve_to(cr, kWhiskX - w * 0.2, bottom, kWhiskX - w * 0.8, bottom - 4, kWhiskX - w,
                   bottom - 26);
    cairo_curve_to(cr, kWhiskX - w * 1.2, bottom - 70, kWhiskX - w * 0.5, top + 40, kWhiskX, top);
  }
  outlinedStroke(cr, lighter(palette::steel, 0.4), 3, 1.75);
  roundedRect(cr, kWhiskX - 8, top - 8, 16, 16, 5);
  shadedOutlined(cr, palette::steel, 3);
}

// Curved marks beside the spinning whisk; they stand a little further out in every other frame.
void motionLines(cairo_t* cr, double out) {
  for (int side : {-1, 1}) {
    for (int i = 0; i < 2; ++i) {
      double x = kWhiskX + side * (58 + out + i * 13);
      double y = kWhiskTop + 84 + i * 10;
      double h = 26 - i * 6;
      cairo_move_to(cr, x, y - h);
      cairo_curve_to(cr, x + side * 9, y - h / 2, x + side * 9, y + h / 2, x, y + h);
    }
  }
  outlinedStroke(cr, palette::white, 4, 2);
}

void headBody(cairo_t* cr) {
  const double front = 405, rear = 748, top = 482, bottom = 566;
  cairo_move_to(cr, front + 44, top + 2);
  cairo_curve_to(cr, 560, top - 8, 660, top - 14, rear - 40, top - 12);
  cairo_curve_to(cr, rear - 6, top - 10, rear, bottom - 40, rear - 8, bottom - 14);
  cairo_curve_to(cr, rear - 14, bottom + 2, rear - 40, bottom, rear - 60, bottom);
  cairo_line_to(cr, front + 40, bottom);
  cairo_curve_to(cr, front + 6, bottom, front - 4, top + 20, front + 44, top + 2);
  cairo_close_path(cr);
  shadedOutlined(cr, kBody, 6);
  gloss(cr, 560, top + 14, 110, 10, 0.55);
  // A chrome band round the nose.
  cairo_move_to(cr, front + 40, top + 4);
  cairo_curve_to(cr, front + 30, top + 30, front + 30, bottom - 26, front + 40, bottom);
  cairo_line_to(cr, front + 60, bottom);
  cairo_curve_to(cr, front + 50, bottom - 26, front + 50, top + 26, front + 60, top - 1);
  cairo_close_path(cr);
  shadedOutlined(cr, palette::steel, 4);
  // The hinge.
  ellipse(cr, kHingeX, kHingeY - 16, 14, 14);
  shadedOutlined(cr, palette::steel, 4);
}

void head(Output& out, const char* name, HeadPose pose) {
  writePlaced(out, name, 380, 620, kMixerHeadAt, [&](cairo_t* cr) {
    cairo_translate(cr, kHingeX, kHingeY - pose.shake);
    cairo_rotate(cr, pose.tilt * M_PI / 180);
    cairo_translate(cr, -kHingeX, -kHingeY);
    whisk(cr, pose.turn);
    if (pose.spinning) motionLines(cr, pose.shake * 2);
    headBody(cr);
  });
}

void lamp(Output& out, const char* name, Colour colour) {
  Picture pic(30, 30);
  cairo_t* cr = pic.cr();
  ellipse(cr, 15, 15, 12, 12);
  shadedOutlined(cr, colour, 3);
  gloss(cr, 12, 10, 6, 4, 0.85);
  out.picture(pic, name);
}

// The push button of the switch with its word under it, on the mixer's panel; "on" is pressed
// in, green and lit, "off" stands out red. The picture is the switch's touch area, larger than
// the button and its word (70 x 92) so that a finger's width around them takes the tap.
void switchButton(Output& out, const FontFace& font, const char* name, bool on) {
  const int w = 104, h = 116;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  cairo_translate(cr, (w - 70) / 2.0, (h - 92) / 2.0);
  const Colour face = on ? palette::green : palette::red;
  const double cx = 37, cy = on ? 38 : 35, r = 18;
  if (on) {
    ellipse(cr, cx, cy, r + 4, r + 4);
    setColour(cr, lighter(palette::green, 0.4), 0.9);
    cairo_fill(cr);
  } else {
    ellipse(cr, cx, cy + 4, r, r);
    setColour(cr, palette::outline, 0.4);
    cairo_fill(cr);
  }
  ellipse(cr, cx, cy, r, r);
  shadedOutlined(cr, face, 4);
  gloss(cr, cx - 5, cy - 8, 8, 5, 0.7);
  // The power sign.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy + 1, 8.5, -M_PI / 2 + 0.7, 3 * M_PI / 2 - 0.7);
  cairo_move_to(cr, cx, cy - 10);
  cairo_line_to(cr, cx, cy - 1);
  setColour(cr, palette::white);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  outlinedText(cr, font, on ? "ON" : "OFF", cx, 80, 19, face, 2.5);
  out.picture(pic, name);
}

}  // namespace

void writeStandMixer(Output& out) {
  writePlaced(out, "mixer_dwn.png", 406, 540, kMixerBaseAt, mixerBase);
  head(out, "mixerup.png", {kRaise, 0, 0.3, false});
  head(out, "mixer2.png", {0, 0, 0.3, false});
  head(out, "mixeranim3.png", {0, 0, 0.3, true});
  head(out, "mixeranim4.png", {0, 2, 0.3 + M_PI / 8, true});
  lamp(out, "red.png", palette::red);
  lamp(out, "green.png", palette::green);
  FontFace font(out.fontFile());
  switchButton(out, font, "off.png", false);
  switchButton(out, font, "on.png", true);
}

}  // namespace assetgen
