// Where the window goes on screens of made-up sizes: as asked and centred where it fits,
// otherwise as large as the usable area allows in the asked shape, borders included.
#include "engine/platform/desktop/window_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace engine::platform {

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
}

namespace {

TEST(WindowFitTest, TheWindowLiesInsideTheUsableAreaInTheAskedShape) {
  struct Case {
    const char* what;
    int width, height;  // asked
    ScreenRect usable;
    WindowBorders borders;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"smaller than the screen: kept, centred",
       576,
       768,
       {0, 0, 1024, 1400},
       {},
       {224, 316, 576, 768}},
      {"exactly the screen: kept", 1024, 1400, {0, 0, 1024, 1400}, {}, {0, 0, 1024, 1400}},
      {"too wide and too tall: the width runs out first",
       1536,
       2048,
       {0, 0, 1024, 1400},
       {},
       {0, 17, 1024, 1365}},
      {"too tall only", 576, 768, {0, 0, 1280, 700}, {}, {377, 0, 525, 700}},
      {"too wide only", 1200, 1600, {0, 0, 900, 2000}, {}, {0, 400, 900, 1200}},
      // A panel above the usable area and a title bar above the window: the height runs out.
      {"a panel and a title bar",
       1536,
       2048,
       {0, 32, 1024, 1368},
       {28, 0, 0, 0},
       {9, 60, 1005, 1340}},
      {"side borders count against the width",
       1536,
       2048,
       {0, 0, 1024, 1400},
       {0, 4, 0, 4},
       {4, 22, 1016, 1355}},
      {"odd sizes: rounded to the nearest pixel",
       577,
       769,
       {0, 0, 500, 500},
       {},
       {62, 0, 375, 500}},
      {"a second display to the right", 576, 768, {1920, 0, 1080, 1920}, {}, {2172, 576, 576, 768}},
      {"a tiny screen", 576, 768, {0, 0, 120, 100}, {}, {22, 0, 75, 100}},
      {"no room at all: still a window", 576, 768, {0, 0, 0, 0}, {}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRect got = fitWindow(c.width, c.height, c.usable, c.borders);
    EXPECT_EQ(got, c.expected);
    if (c.usable.width <= 1 || c.usable.height <= 1) continue;
    const ScreenRect& u = c.usable;
    const WindowBorders& b = c.borders;
    EXPECT_GE(got.x - b.left, u.x);
    EXPECT_GE(got.y - b.top, u.y);
    EXPECT_LE(got.x + got.width + b.right, u.x + u.width);
    EXPECT_LE(got.y + got.height + b.bottom, u.y + u.height);
    // The asked shape to within half a pixel of the side that was not filled.
    EXPECT_LE(
        std::abs(static_cast<long>(got.width) * c.height - static_cast<long>(got.height) * c.width),
        std::max(c.width, c.height) / 2);
  }
}

}  // namespace
}  // namespace engine::platform
