#pragma once

#include <cstdint>
#include <random>

// Where the stove scene puts its pictures, in design units (768 x 1024, y up; a sprite's
// position is its centre). The stove pictures are drawn around these places so that the pan
// sits on its burner, the flames ring the pan, the knob sits on its dial and the food lies in
// the pan and on the plate.
namespace assetgen::stove {

struct Point {
  double x, y;
};

inline constexpr Point kStove{395, 410};
inline constexpr Point kKnob{659, 170};
inline constexpr Point kPan{405, 340};
inline constexpr Point kFlame{400, 445};
inline constexpr Point kSizzle{420, 415};
inline constexpr Point kPlate{520, 888};
inline constexpr Point kPattyInPan{425, 411};

// The pan's bowl, centred among the places where the food lies in it: the fried patty and
// the three onion pieces at (340, 490), (490, 490) and (410, 350) all lie on its cooking
// surface.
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
