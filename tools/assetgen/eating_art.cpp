// Eating the finished burger: the bite mark and the sound of a bite.
#include <cmath>

#include "tools/assetgen/burgerscene4_art.h"
#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

// The mark is stamped into the burger's picture with an alpha-only blend, at 0.5: every pixel
// under an opaque part of it becomes see-through; only its colour-less alpha matters. At the
// stamp's point it is a round bite with a scalloped lower rim, the marks of teeth; from the
// bite's middle up it takes everything, as wide as the bite, up past the top of the tallest
// burger. A bite eats into the burger from the top, so nothing is ever left above a bite, cut
// off from the rest and hanging in the sky; and since every layer spans the bun's width
// (stack_art.cpp), what is left beside a bite still rests on the layers under it.
void biteMark(Output& out) {
  const int size = 240;
  // The stamp's point is the picture's middle; the tallest burger's lid tops out at 790 and
  // the bun stands on the plate from 227, so above the middle it reaches 1200 pixels: 600
  // units at 0.5.
  const int height = 2400;
  const double c = size / 2.0, cy = height / 2.0;
  Picture pic(size, height);
  cairo_t* cr = pic.cr();
  const int teeth = 11;
  const double side = 108, depth = 12;
  // The lower rim is the round bite's, scalloped by the teeth: one point of it under every
  // column, so that a column of the mark is one stretch from the top edge to the rim and the
  // rim never cuts under what stands beside the bite.
  cairo_move_to(cr, c + side, 0);
  const int steps = 440;
  for (int i = 0; i <= steps; ++i) {
    const double dx = side - 2 * side * i / steps;
    const double t = std::fmod((dx + side) / (2 * side) * teeth, 1.0);
    const double tooth = 1 - (2 * t - 1) * (2 * t - 1);  // 0 between two teeth, 1 at a tooth
    const double round = std::sqrt(std::fmax(0, 1 - (dx / side) * (dx / side)));
    cairo_line_to(cr, c + dx, cy + (side - depth + depth * tooth) * round);
  }
  cairo_line_to(cr, c - side, 0);
  cairo_close_path(cr);
  setColour(cr, palette::outline);
  cairo_fill(cr);
  out.picture(pic, "bite.png");
}

// A crisp bite: a soft thud of the jaw and a burst of crackles from the bun and the lettuce,
// dying away within 0.3 s.
Samples biteCrunch() {
  Samples out = silence(0.3);
  addSweep(out, 0, 0.12, 150, 70, 0.7, 0.035);
  addNoise(out, 0, 0.05, 0.9, 0.012, 1500, 9000, 21);
  const double crackles[][2] = {{0.025, 0.8}, {0.055, 0.6}, {0.08, 0.7},   {0.11, 0.45},
                                {0.14, 0.5},  {0.17, 0.3},  {0.205, 0.22}, {0.24, 0.12}};
  unsigned seed = 30;
  for (const auto& k : crackles) {
    addNoise(out, k[0], 0.03, k[1], 0.007, 2000, 12000, seed++);
  }
  addNoise(out, 0.005, 0.25, 0.25, 0.06, 300, 2500, 41);  // the body of the chew
  normalise(out, 0.8);  // the encoder lowers the peak a little: about -3 dBFS in the file
  return out;
}

}  // namespace

void writeEatingArt(Output& out) {
  biteMark(out);
  out.record(writeMp3(out.path("bitesound.mp3"), biteCrunch()));
}

}  // namespace assetgen
