// The buttons and pointer arrows that every scene shows.
#include <cmath>

#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

// Icons are drawn on a 100 x 100 button face; the button scales them to its size.
using Icon = void (*)(cairo_t*);

void houseIcon(cairo_t* cr) {
  cairo_move_to(cr, 50, 22);
  cairo_line_to(cr, 78, 48);
  cairo_line_to(cr, 70, 48);
  cairo_line_to(cr, 70, 76);
  cairo_line_to(cr, 30, 76);
  cairo_line_to(cr, 30, 48);
  cairo_line_to(cr, 22, 48);
  cairo_close_path(cr);
  flatOutlined(cr, palette::white, 4);
  roundedRect(cr, 43, 56, 14, 20, 3);
  flatOutlined(cr, palette::red, 3);
}

void speaker(cairo_t* cr) {
  cairo_move_to(cr, 24, 40);
  cairo_line_to(cr, 36, 40);
  cairo_line_to(cr, 52, 26);
  cairo_line_to(cr, 52, 74);
  cairo_line_to(cr, 36, 60);
  cairo_line_to(cr, 24, 60);
  cairo_close_path(cr);
  flatOutlined(cr, palette::white, 4);
}

void waves(cairo_t* cr) {
  for (double r : {12.0, 22.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 54, 50, r, -M_PI / 4, M_PI / 4);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

void soundOnIcon(cairo_t* cr) {
  speaker(cr);
  waves(cr);
}

void soundOffIcon(cairo_t* cr) {
  speaker(cr);
  cairo_move_to(cr, 24, 24);
  cairo_line_to(cr, 76, 76);
  setColour(cr, palette::white);
  cairo_set_line_width(cr, 16);
  cairo_stroke_preserve(cr);
  setColour(cr, palette::red);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
}

// A glossy round button `disc` pixels across with a dark ring and an icon in the middle, centred
// in a picture of `width` x `height`. The picture is the button's touch area, so it is larger
// than the disc where the layouts leave room: the clear margin takes a finger that lands
// beside the disc.
void roundButton(Output& out, const char* name, int width, int height, int disc, Colour face,
                 Icon icon) {
  Picture pic(width, height);
  cairo_t* cr = pic.cr();
  cairo_translate(cr, (width - disc) / 2.0, (height - disc) / 2.0);
  cairo_scale(cr, disc / 100.0, disc / 100.0);
  ellipse(cr, 50, 52, 45, 45);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  ellipse(cr, 50, 49, 45, 45);
  shadedOutlined(cr, face, 5);
  ellipse(cr, 50, 49, 37, 37);
  setColour(cr, lighter(face, 0.35), 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  gloss(cr, 40, 28, 24, 12, 0.55);
  icon(cr);
  out.picture(pic, name);
}

// Adds a downward arrow to the path: a shaft from `top` to `headTop`, then a head to `tip`.
void downArrowPath(cairo_t* cr, double cx, double top, double headTop, double tip, double shaftHalf,
                   double headHalf) {
  cairo_move_to(cr, cx - shaftHalf, top);
  cairo_line_to(cr, cx + shaftHalf, top);
  cairo_line_to(cr, cx + shaftHalf, headTop);
  cairo_line_to(cr, cx + headHalf, headTop);
  cairo_line_to(cr, cx, tip);
  cairo_line_to(cr, cx - headHalf, headTop);
  cairo_line_to(cr, cx - shaftHalf, headTop);
  cairo_close_path(cr);
}

void indicationArrow(Output& out) {
  Picture pic(80, 110);
  downArrowPath(pic.cr(), 40, 4, 55, 105, 16, 35);
  shadedOutlined(pic.cr(), palette::orange, 5);
  gloss(pic.cr(), 36, 22, 9, 16, 0.6);
  out.picture(pic, "indicationarrow.png");
}

// The cut guide of the board: a dashed line down the cut with a bold head at the bottom.
void cutGuideArrow(Output& out) {
  const int w = 60, h = 260;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  for (double y = 4; y < 168; y += 34) {
    roundedRect(cr, w / 2 - 7, y, 14, 22, 7);
    flatOutlined(cr, palette::white, 4);
  }
  downArrowPath(cr, w / 2, 178, 194, h - 4, 11, 26);
  shadedOutlined(cr, palette::red, 5);
  gloss(cr, w / 2 - 6, 205, 6, 10, 0.6);
  out.picture(pic, "finalarrow.png");
}

}  // namespace

void writeCommonArt(Output& out) {
  // The home and sound buttons of the four steps. Step 3 shows them at 0.7, step 4 the sound
  // button at 0.75: 143 across is 100 at 0.7. Their heights keep step 3's touch areas off
  // what lies just below them there: the home button's off the salt bottle's top (y 915),
  // the sound button's off the third patty and onion piece on the plate (913). The discs
  // themselves stay 96 across, so that at full size they fit beside the screen's edges.
  roundButton(out, "Home.png", 143, 98, 96, palette::orange, houseIcon);
  roundButton(out, "sound_on.png", 143, 104, 96, palette::blue, soundOnIcon);
  roundButton(out, "soff.png", 143, 104, 96, palette::blue, soundOffIcon);
  roundButton(out, "soundon.png", 110, 110, 110, palette::green, soundOnIcon);
  roundButton(out, "soundoff.png", 110, 110, 110, palette::green, soundOffIcon);
  indicationArrow(out);
  cutGuideArrow(out);
}

}  // namespace assetgen
