#pragma once

#include <cairo.h>

#include <string>

#include "content/burgerscene2_layout.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/paint.h"

// The mixing bowl's scene, as its pictures see it. The game places every picture by its centre
// at a fixed design point, so each picture here is drawn in screen pixels (768 x 1024, y down)
// and only cut out at its place: the food lines up with the bowl, the whisk dips into it and
// the pours land in its opening because they share these numbers.
namespace assetgen::mixing {

// A design point (origin bottom-left, y up), as the game gives its positions.
using Spot = burgerscene2_layout::Point;

inline constexpr double kScreenHeight = 1024;

// Screen y (down) of a design y (up).
constexpr double screenY(double designY) { return kScreenHeight - designY; }

// Where the game puts the pictures (content/burgerscene2_layout.h).
inline constexpr Spot kBowlAt = burgerscene2_layout::kBowl;
inline constexpr Spot kFoodAt = burgerscene2_layout::kFood;
inline constexpr Spot kMixerBaseAt = burgerscene2_layout::kMixerBase;
inline constexpr Spot kMixerHeadAt = burgerscene2_layout::kMixerHead;
inline constexpr Spot kLightAt = burgerscene2_layout::kLight;
inline constexpr Spot kSwitchAt = burgerscene2_layout::kSwitch;
using burgerscene2_layout::kEggDishPour;
using burgerscene2_layout::kMinceBowlPour;
using burgerscene2_layout::kShakerPour;
using burgerscene2_layout::kSyrupPour;

// A repeatable scatter of numbers: the same pictures on every build.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  // A number in [lo, hi).
  double next(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * ((state_ >> 8) / double(1u << 24));
  }

 private:
  unsigned state_;
};

// A picture of `pic`'s size that the game centres on `at`: from here on the picture's user space
// is the screen's pixels.
void useScreenSpace(cairo_t* cr, const Picture& pic, Spot at);

// Writes the picture `name`, `width` x `height`, that the game centres on `at`; draw(cr) draws
// it in screen pixels.
template <typename Draw>
void writePlaced(Output& out, const std::string& name, int width, int height, Spot at, Draw draw) {
  Picture pic(width, height);
  useScreenSpace(pic.cr(), pic, at);
  draw(pic.cr());
  out.picture(pic, name);
}

struct Point {
  double x, y;
};

// An item tipped by `tilt` degrees clockwise (towards the bowl) and lifted by (dx, dy) screen
// pixels from the place the game holds it at.
struct Pose {
  double tilt, dx, dy;
};

// Makes the user space the item's own upright coordinates, its centre at `at` moved by the pose.
void holdItem(cairo_t* cr, Spot at, Pose pose);
// Where a point of the item, in its own upright coordinates, lies on the screen.
Point onScreen(Spot at, Pose pose, Point local);
// Screen height of the surface of what fills `fill` (0..1) of a box of the item (x within
// +-halfWidth, y from top to bottom, in its own coordinates) when the item is tipped: contents
// stay level, so the surface rises from the box's lowest corner on the screen.
double fillLevel(Spot at, Pose pose, double halfWidth, double top, double bottom, double fill);
// Adds to the path everything of the screen space `screen` below the height `level`: with the
// item's inside as the clip, that is its contents.
void belowLevelPath(cairo_t* cr, const cairo_matrix_t& screen, double level);
// A point of the curve from a to b pulled towards c, at t in 0..1.
Point bezier(Point a, Point c, Point b, double t);

// Picture sizes in pixels.
struct Size {
  int width, height;
};

// Writes the frames <prefix>1.png to <prefix>N.png of an item tipped at `at`: the first at the
// standing item's size, the others at the size the tipping needs (the engine shows each frame
// of an animation at its own size, centred on the sprite). draw(cr, n) draws frame n (from 0)
// in screen pixels.
template <typename Draw>
void writeFrames(Output& out, const std::string& prefix, size_t frames, Spot at, Size standing,
                 Size tipping, Draw draw) {
  for (size_t n = 0; n < frames; ++n) {
    Size size = n == 0 ? standing : tipping;
    writePlaced(out, prefix + std::to_string(n + 1) + ".png", size.width, size.height, at,
                [&](cairo_t* cr) { draw(cr, n); });
  }
}

// The big bowl, in screen pixels. The opening is an ellipse; the rim is a rolled lip around it.
inline constexpr double kRimX = 480;
inline constexpr double kRimY = screenY(290);
inline constexpr double kRimRx = 165;
inline constexpr double kRimRy = 36;
inline constexpr double kLip = 11;  // the lip's width seen from the front
inline constexpr double kFootY = screenY(110);
// Where the food's surface lies in the opening, and where each ingredient lands on it: the mince
// at the left, beside the raised whisk (which hangs over x 394 to 489 down to screen y 690),
// the egg to the left of the middle and the syrup to the right, so the syrup's pool leaves the
// yolk showing.
inline constexpr double kSurfaceY = kRimY + 6;
inline constexpr double kMinceLandX = 440;
inline constexpr double kEggLandX = 448;
inline constexpr double kSyrupLandX = 516;

// Adds the opening inside the lip to the path.
void bowlOpeningPath(cairo_t* cr);
// Adds the bowl's whole silhouette (lip and body) to the path.
void bowlSilhouettePath(cairo_t* cr);

}  // namespace assetgen::mixing
