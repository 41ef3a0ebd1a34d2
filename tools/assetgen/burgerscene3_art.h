#pragma once

#include <cstdint>
#include <random>

#include "content/burgerscene3_layout.h"

// The stove scene's pictures are drawn around the places the scene puts them at
// (content/burgerscene3_layout.h); these are what the drawing adds to them.
namespace assetgen::stove {

using burgerscene3_layout::Point;

using burgerscene3_layout::kFlame;
using burgerscene3_layout::kFriedPattyInPan;
using burgerscene3_layout::kKnob;
using burgerscene3_layout::kPan;
using burgerscene3_layout::kPlate;
using burgerscene3_layout::kSizzle;
using burgerscene3_layout::kStove;

// The pan's bowl, centred among the places where the food lies in it: the fried patty and
// the three onion pieces (kOnionsInPan) all lie on its cooking surface.
inline constexpr Point kBowl{415, 420};
inline constexpr double kBowlInner = 155;  // radius of the cooking surface
inline constexpr double kBowlRim = 178;    // outer radius of the pan's wall

// A picture of `width` x `height` pixels whose centre the scene places at `centre`: converts
// design points into the picture's pixels (cairo's y down).
struct Placed {
  Point centre;
  int width, height;

  double x(double designX) const { return designX - centre.x + width / 2.0; }
  double y(double designY) const { return height / 2.0 + centre.y - designY; }
};

// Repeatable scatter for specks, bubbles and spatter: the same seed gives the same picture on
// every build (mt19937's sequence is fixed by the standard; the distributions are not).
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : engine_(seed) {}
  // Uniform in [lo, hi).
  double between(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }

 private:
  std::mt19937 engine_;
};

}  // namespace assetgen::stove
