// Eating the finished burger: the bite mark and the sound of a bite.
#include <cmath>

#include "tools/assetgen/assembly_art.h"
#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

// The mark is stamped into the burger's picture with an alpha-only blend, at 0.5: every pixel
// under an opaque part of it becomes see-through. It is a round bite with a scalloped rim, the
// marks of teeth, fully opaque inside; only its colour-less alpha matters.
void biteMark(Output& out) {
  const int size = 240;
  const double c = size / 2.0;
  Picture pic(size, size);
  cairo_t* cr = pic.cr();
  const int teeth = 11;
  const double r = 96;
  cairo_move_to(cr, c + r, c);
  for (int i = 0; i < teeth; ++i) {
    double a0 = 2 * M_PI * i / teeth, a1 = 2 * M_PI * (i + 1) / teeth;
    double mid = (a0 + a1) / 2;
    // Each tooth mark bulges out past the circle between two notches.
    cairo_curve_to(cr, c + (r + 22) * std::cos(a0 + 0.08), c + (r + 22) * std::sin(a0 + 0.08),
                   c + (r + 22) * std::cos(mid + 0.1), c + (r + 22) * std::sin(mid + 0.1),
                   c + (r + 12) * std::cos(mid + 0.12), c + (r + 12) * std::sin(mid + 0.12));
    cairo_curve_to(cr, c + (r + 2) * std::cos(a1 - 0.1), c + (r + 2) * std::sin(a1 - 0.1),
                   c + r * std::cos(a1), c + r * std::sin(a1), c + r * std::cos(a1),
                   c + r * std::sin(a1));
  }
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
