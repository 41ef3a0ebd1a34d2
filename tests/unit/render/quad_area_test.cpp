// The area of a quad within a box, which the pixels a frame fills are counted by.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/quad_geometry.h"

namespace engine {
namespace {

// A square of side 10 centred on (cx, cy), turned `degrees`, corners in drawQuad's order.
std::vector<Vertex> square(float cx, float cy, float degrees) {
  const float a = degrees * 3.14159265f / 180, c = std::cos(a) * 5, s = std::sin(a) * 5;
  auto at = [&](float x, float y) {
    return Vertex{cx + x * c - y * s, cy + x * s + y * c, 0, 0, {}};
  };
  return {at(-1, -1), at(1, -1), at(-1, 1), at(1, 1)};
}

TEST(QuadArea, WithinABoxIsTheQuadsAreaCutByTheBox) {
  struct Case {
    const char* name;
    std::vector<Vertex> quad;
    Box clip;
    float area;
  };
  const Box big{-100, -100, 100, 100};
  const std::vector<Case> cases = {
      {"upright, inside", square(0, 0, 0), big, 100},
      {"upright, half outside", square(0, 0, 0), Box{0, -100, 100, 100}, 50},
      {"upright, apart", square(0, 0, 0), Box{20, 20, 30, 30}, 0},
      {"turned, inside", square(0, 0, 30), big, 100},
      {"turned 45, cut through its centre", square(0, 0, 45), Box{0, -100, 100, 100}, 50},
      {"turned 45, a corner in a box", square(0, 0, 45), Box{0, 0, 100, 100}, 25},
      {"turned, apart", square(0, 0, 30), Box{50, 50, 60, 60}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(areaWithin(c.quad.data(), c.clip), c.area, 1e-3f);
  }
}

}  // namespace
}  // namespace engine
