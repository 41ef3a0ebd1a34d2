// The stove's part of the built-in playthrough, played through the runner's script reader on
// the real GL path with the stove opened directly (the steps before it are not needed), its
// pictures kept in the build folder for a look.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/assets/image.h"
#include "engine/platform/runner/script.h"
#include "tests/support/burgerscene3_fixture.h"
#include "tests/support/demo_parts.h"

namespace {

class StoveDemoTest : public StoveTest {
 protected:
  StoveDemoTest() : StoveTest(true, ORVANE_BURGERSCENE3_DEMO_DIR) {}
};

TEST_F(StoveDemoTest, ThePartPlaysToStepFourWithItsPictures) {
  const std::string part = demoPart("3_burgerscene3.script");
  ASSERT_FALSE(part.empty());
  std::istringstream in(part);
  std::string error;
  ASSERT_TRUE(engine::platform::runScript(in, "3_burgerscene3.script", h, &error)) << error;

  EXPECT_EQ(layerType(), "burgerscene4");
  EXPECT_EQ(h.count("scene: burgerscene4"), 1);
  // Three patties and the onions each start the frying sound.
  EXPECT_EQ(h.count("audio: effect play fry.mp3 loop=1"), 4);
  const std::vector<std::string> shots = shotsOf(part);
  EXPECT_GE(shots.size(), 10u);
  for (const std::string& shot : shots) {
    int w = 0, ht = 0;
    EXPECT_TRUE(
        engine::Image::readPngSize(std::string(ORVANE_BURGERSCENE3_DEMO_DIR) + "/" + shot, &w, &ht))
        << shot;
    EXPECT_EQ(w, 768) << shot;
    EXPECT_EQ(ht, 1024) << shot;
  }
}

}  // namespace
