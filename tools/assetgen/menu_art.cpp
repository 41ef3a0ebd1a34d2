// The splash picture, the title picture and their signs.
#include <cmath>

#include "tools/assetgen/backdrop.h"
#include "tools/assetgen/burger.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

constexpr int kScreenW = 768;
// The two full-screen pictures use this size, but their coordinates are plain numbers: 384 is half
// of 768, so a new width needs those changed too.
constexpr int kScreenH = 1024;

// A rounded sign board with a white word on it, `w` x `h` pixels.
void sign(Output& out, const FontFace& font, const char* name, int w, int h, Colour colour,
          const char* word, double textSize) {
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  // The shadow goes down first. It has the board's size but sits 1 pixel right and 5 down, so only
  // its lower edge shows once the board covers it.
  roundedRect(cr, 6, 10, w - 12, h - 14, h * 0.3);
  setColour(cr, palette::outline, 0.3);
  cairo_fill(cr);
  roundedRect(cr, 5, 5, w - 12, h - 14, h * 0.3);
  shadedOutlined(cr, colour, 6);
  // The light line runs 10 pixels inside the board at the sides and 9 at top and bottom.
  roundedRect(cr, 15, 14, w - 32, h - 32, h * 0.22);
  setColour(cr, lighter(colour, 0.4), 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  gloss(cr, w * 0.35, h * 0.28, w * 0.25, h * 0.12, 0.5);
  outlinedText(cr, font, word, w / 2.0, h / 2.0 + textSize * 0.33, textSize, palette::white, 4);
  out.picture(pic, name);
}

// The game's name as big lettering, its O drawn as a ring a little wider than tall, with a
// shine on it: the font's own O is a narrow oval that a child reads as a zero.
void title(cairo_t* cr, const FontFace& font, double cx, double baseline, double size,
           Colour fill) {
  if (!font.face()) return;
  const char* rest = "rvane";
  const double outline = size * 0.048;
  cairo_save(cr);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t o, r, word;
  cairo_text_extents(cr, "O", &o);
  cairo_text_extents(cr, "r", &r);
  cairo_text_extents(cr, rest, &word);
  const double ry = o.height / 2, rx = ry * 1.12;
  const double stroke = ry * 0.5;
  // The gap the font leaves between its O and an r.
  const double gap = o.x_advance - o.x_bearing - o.width + r.x_bearing;
  const double left = cx - (2 * rx + gap + word.width) / 2;
  const double oy = baseline + o.y_bearing + ry;
  cairo_new_path(cr);
  ellipse(cr, left + rx, oy, rx, ry);
  // The counter, the other way round, so that the nonzero rule leaves it open.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, left + rx, oy);
  cairo_scale(cr, rx - stroke, ry - stroke * 0.8);
  cairo_arc_negative(cr, 0, 0, 1, 0, -2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  cairo_move_to(cr, left + 2 * rx + gap - word.x_bearing, baseline);
  cairo_text_path(cr, rest);
  paintLettering(cr, baseline + o.y_bearing, baseline, fill, outline);
  // The shine, on the ring's upper left.
  cairo_save(cr);
  cairo_translate(cr, left + rx, oy);
  cairo_rotate(cr, -0.7);
  gloss(cr, 0, -(ry - stroke * 0.45), stroke * 0.55, stroke * 0.22, 0.8);
  cairo_restore(cr);
  cairo_restore(cr);
}

void splash(Output& out, const FontFace& font) {
  Picture pic(kScreenW, kScreenH);
  cairo_t* cr = pic.cr();
  verticalGradient(cr, kScreenW, kScreenH, Colour{1.0, 0.86, 0.35}, Colour{1.0, 0.58, 0.22});
  sunRays(cr, 384, 520, 900, 18, 0.18);
  checkedCloth(cr, kScreenW, kScreenH, 760, 64);
  title(cr, font, 384, 250, 190, palette::red);
  drawBurger(cr, 384, 540, 460);
  out.picture(pic, "splash_zorvik_portarit.png");
}

void titlePicture(Output& out, const FontFace& font) {
  Picture pic(kScreenW, kScreenH);
  cairo_t* cr = pic.cr();
  tiledWall(cr, kScreenW, 660, 96, Colour{0.55, 0.85, 0.95});
  sunRays(cr, 330, 480, 700, 16, 0.16);
  counter(cr, kScreenW, kScreenH, 620);
  // A plate for the burger to stand on.
  ellipse(cr, 320, 612, 230, 34);
  shadedOutlined(cr, palette::white, 6);
  ellipse(cr, 320, 608, 170, 20);
  setColour(cr, Colour{0.85, 0.90, 0.95});
  cairo_fill(cr);
  drawBurger(cr, 320, 470, 380);
  title(cr, font, 384, 215, 180, palette::orange);
  out.picture(pic, "MainBg.png");
}

}  // namespace

// One font face is opened from the font file and lent by reference to all four pictures.
void writeMenuArt(Output& out) {
  FontFace font(out.fontFile());
  splash(out, font);
  titlePicture(out, font);
  sign(out, font, "play_portrait.png", 280, 130, palette::green, "PLAY", 70);
  sign(out, font, "start.png", 300, 150, palette::red, "START", 80);
}

}  // namespace assetgen
