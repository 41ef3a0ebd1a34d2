// The burger of the assembly step: the plate, the bottom bun, the layers and the bun tops.
//
// The game lays layer L (1 to 12) of every kind 30 units above layer L - 1, but each kind at
// its own height: patty and chicken at 310 + 30 (L - 1), cheese 5 lower, lettuce, cucumber and
// tomato 10 higher, onion 30 higher, sauce 30 to 40 lower. So that every layer shows in the
// same 30-unit slot, whose middle is 310 + 30 (L - 1), each picture draws its part shifted
// from the picture's centre by the kind's difference. The bun's cut face lies at 298, just
// under the first slot, and the lid, placed at 330 + 30 (L - 1) when L - 1 layers lie on the
// bun, has its bottom edge 40 under its centre, on the top layer.
#include "tools/assetgen/burger_parts.h"
#include "tools/assetgen/burgerscene4_art.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

constexpr int kLayerHeight = 120;
constexpr int kLidWidth = 350, kLidHeight = 180;
constexpr double kLidEdgeBelowCentre = 40;
constexpr double kSauceRibbonBelowCentre = -35;

// Every layer spans the same stretch of the screen, the bun's, wherever the game lays its kind:
// whatever lies on whatever, no layer sticks out past the one under it. A bite takes all of
// the burger above it (eating_art.cpp), so what is left of every layer then rests on the layer
// under it and no end of one is left hanging in the air. Each part is measured as drawn and
// fitted to the stretch.
constexpr double kStackLeft = 204, kStackRight = 536;
constexpr int kLayerWidth = 400;

struct Layer {
  const char* name;
  double laidAtX;           // where the game lays the kind (the chicken 5 further left at level 1)
  double drawnBelowCentre;  // pixels, y down: where the part's middle lies in the picture
  void (*draw)(cairo_t*);
};

void writeLayer(Output& out, const Layer& layer) {
  cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* measure = cairo_create(probe);
  layer.draw(measure);
  cairo_destroy(measure);
  double x0, y0, w, h;
  cairo_recording_surface_ink_extents(probe, &x0, &y0, &w, &h);
  cairo_surface_destroy(probe);
  Picture pic(kLayerWidth, kLayerHeight);
  cairo_t* cr = pic.cr();
  const double middle = (kStackLeft + kStackRight) / 2;
  cairo_translate(cr, kLayerWidth / 2.0 + middle - layer.laidAtX,
                  kLayerHeight / 2.0 + layer.drawnBelowCentre);
  cairo_scale(cr, (kStackRight - kStackLeft) / w, 1);
  cairo_translate(cr, -(x0 + w / 2), 0);
  layer.draw(cr);
  out.picture(pic, layer.name);
}

void writeLids(Output& out) {
  for (int style = 1; style <= kBunTopStyles; ++style) {
    Picture pic(kLidWidth, kLidHeight);
    cairo_translate(pic.cr(), kLidWidth / 2.0, kLidHeight / 2.0 + kLidEdgeBelowCentre);
    drawBunTop(pic.cr(), style);
    out.picture(pic, "burger" + std::to_string(style) + ".png");
  }
}

// Placed at (370, 448): the bun is drawn low in a tall, otherwise empty picture, so that its cut
// face comes at 298, right under the first layer.
void bunBottom(Output& out) {
  const int w = 350, h = 460;
  const double centreY = 448, faceY = 298;
  Picture pic(w, h);
  cairo_translate(pic.cr(), w / 2.0, h / 2.0 + (centreY - faceY));
  drawBunBottom(pic.cr());
  out.picture(pic, "burgerdwn.png");
}

void plate(Output& out) {
  const int w = 540, h = 200;
  const double cx = w / 2.0, cy = h / 2.0;
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  ellipse(cr, cx, cy + 12, 262, 80);
  setColour(cr, palette::outline, 0.22);
  cairo_fill(cr);
  ellipse(cr, cx, cy, 262, 80);
  shadedOutlined(cr, palette::white, 6);
  ellipse(cr, cx, cy, 236, 68);
  setColour(cr, palette::sky, 0.8);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  ellipse(cr, cx, cy - 2, 188, 50);
  cairo_pattern_t* well = cairo_pattern_create_linear(0, cy - 52, 0, cy + 48);
  cairo_pattern_add_color_stop_rgb(well, 0, 0.80, 0.86, 0.92);
  cairo_pattern_add_color_stop_rgb(well, 1, 0.97, 0.98, 1.0);
  cairo_set_source(cr, well);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(well);
  setColour(cr, Colour{0.70, 0.76, 0.84});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  gloss(cr, cx - 150, cy - 45, 60, 10, 0.8);
  out.picture(pic, "plate.png");
}

void lettuceDark(cairo_t* cr) { drawLettuce(cr, 1); }
void lettuceLight(cairo_t* cr) { drawLettuce(cr, 2); }
void onionRow(cairo_t* cr) { drawOnionRings(cr, 1); }
void onionPairs(cairo_t* cr) { drawOnionRings(cr, 2); }
void sauceLayer(cairo_t* cr) { drawSauceRibbon(cr, 1); }

}  // namespace

void writeStackArt(Output& out) {
  // Pictures a sprite is first made with and those it is given later (leaf2 and leaf3,
  // onioncut2 and onioncut1) share one size: a changed picture keeps the first one's size.
  const Layer layers[] = {
      {"tikki.png", 370, 0, drawPatty},
      {"chicken.png", 385, 0, drawChickenFillet},
      {"cheesecut.png", 385, -5, drawCheeseSlice},
      {"leaf2.png", 360, 10, lettuceDark},
      {"leaf3.png", 360, 10, lettuceLight},
      {"kakdicut.png", 340, 10, drawCucumberSlices},
      {"tomatocut3.png", 360, 10, drawTomatoSlices},
      {"onioncut1.png", 370, 30, onionRow},
      {"onioncut2.png", 370, 30, onionPairs},
      {"centersauceimg.png", 350, kSauceRibbonBelowCentre, sauceLayer},
  };
  for (const Layer& layer : layers) writeLayer(out, layer);
  writeLids(out);
  bunBottom(out);
  plate(out);
}

}  // namespace assetgen
