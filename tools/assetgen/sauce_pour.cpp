// The sauce bottle: sauce1.png is the bottle the child carries, sauce1 to sauce19 the pour.
//
// The game plays the pour on the bottle's sprite at (300, 460 + 30 (L - 1)) and then lays the
// sauce layer of level L, whose ribbon lies about 150 units lower and 50 to the right, on the
// top of the stack. Every frame is one size (the frames replace each other on one sprite, and
// the carried bottle keeps the first picture's size), with the sprite's position at the
// picture's centre; the stream lands, and a puddle the shape of the sauce layer grows, at
// that spot, so that the layer takes the puddle's place when the pour ends.
#include <cmath>
#include <string>

#include "tools/assetgen/burger_parts.h"
#include "tools/assetgen/burgerscene4_art.h"
#include "tools/assetgen/output.h"

namespace assetgen {
namespace {

constexpr int kW = 400, kH = 420;
// The puddle: (350, Y - 150) on the screen, in the picture's pixels.
constexpr double kPuddleX = kW / 2.0 + 50;
constexpr double kPuddleY = kH / 2.0 + 150;

struct Pose {
  double angle;    // degrees the bottle has tipped, clockwise from upright
  double toPour;   // 0 = held at the centre, 1 = tipped over the stack
  double squeeze;  // 0..1
  double stream;   // 0..1 of the stream's way down; 1 reaches the puddle
  double puddle;   // 0..1 of the puddle's width
};

// Upright, the bottle stands a little above the picture's centre, where the finger holds it;
// pouring, it hangs upside down to the upper left of the puddle, nozzle pointing at it.
constexpr double kHeldX = kW / 2.0, kHeldY = kH / 2.0 - 20;
constexpr double kPourX = 169, kPourY = 150;

const Pose kPoses[] = {
    {0, 0, 0, 0, 0},        {40, 0.25, 0, 0, 0},   {85, 0.5, 0, 0, 0},     {125, 0.75, 0, 0, 0},
    {160, 1, 0, 0, 0},      {160, 1, 0.3, 0.3, 0}, {160, 1, 0.6, 0.75, 0}, {160, 1, 1, 1, 0.15},
    {160, 1, 0.7, 1, 0.3},  {160, 1, 1, 1, 0.42},  {160, 1, 0.7, 1, 0.54}, {160, 1, 1, 1, 0.65},
    {160, 1, 0.7, 1, 0.75}, {160, 1, 1, 1, 0.84},  {160, 1, 0.7, 1, 0.92}, {160, 1, 1, 1, 1},
    {160, 1, 0.3, -1, 1},   {100, 0.5, 0, 0, 1},   {30, 0.15, 0, 0, 1},
};

struct Point {
  double x, y;
};

Point onStream(Point a, Point b, Point c, Point d, double t) {
  double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// The stream leaves the nozzle along the bottle and falls onto the puddle. `reach` > 0 draws
// its first part; < 0 draws only a last drop just above the puddle.
void stream(cairo_t* cr, Point nozzle, Point along, double reach) {
  Point land{kPuddleX - 10, kPuddleY - 12};
  Point c1{nozzle.x + along.x * 40, nozzle.y + along.y * 40};
  Point c2{land.x, land.y - 45};
  if (reach < 0) {
    ellipse(cr, land.x, land.y - 22, 6, 8);
    flatOutlined(cr, Colour{0.88, 0.08, 0.08}, 3.5);
    return;
  }
  const int steps = 24;
  cairo_move_to(cr, nozzle.x, nozzle.y);
  for (int i = 1; i <= steps; ++i) {
    Point p = onStream(nozzle, c1, c2, land, reach * i / steps);
    cairo_line_to(cr, p.x, p.y);
  }
  outlinedStroke(cr, Colour{0.88, 0.08, 0.08}, 12);
}

void frame(Output& out, int number, const Pose& pose) {
  Picture pic(kW, kH);
  cairo_t* cr = pic.cr();
  cairo_save(cr);
  cairo_translate(cr, kPuddleX, kPuddleY);
  drawSauceRibbon(cr, pose.puddle);
  cairo_restore(cr);
  const double a = pose.angle * M_PI / 180;
  const Point pivot{kHeldX + (kPourX - kHeldX) * pose.toPour,
                    kHeldY + (kPourY - kHeldY) * pose.toPour};
  const Point along{std::sin(a), -std::cos(a)};  // from the body towards the nozzle
  const Point nozzle{pivot.x - kBottleNozzleY * along.x, pivot.y - kBottleNozzleY * along.y};
  if (pose.stream != 0) stream(cr, nozzle, along, pose.stream);
  cairo_save(cr);
  cairo_translate(cr, pivot.x, pivot.y);
  cairo_rotate(cr, a);
  drawKetchupBottle(cr, pose.squeeze);
  cairo_restore(cr);
  out.picture(pic, "sauce" + std::to_string(number) + ".png");
}

}  // namespace

void writeSaucePour(Output& out) {
  int number = 1;
  for (const Pose& pose : kPoses) frame(out, number++, pose);
}

}  // namespace assetgen
