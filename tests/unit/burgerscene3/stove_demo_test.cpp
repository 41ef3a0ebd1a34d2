// The stove's part of the built-in playthrough, played through the runner's script reader on
// the real GL path with the stove opened directly (the steps before it are not needed), its
// pictures kept in the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/image.h"
#include "engine/platform/runner/script.h"
#include "tests/support/stove_fixture.h"

namespace {

class StoveDemoTest : public StoveTest {
 protected:
  StoveDemoTest() : StoveTest(true, ORVANE_STOVE_DEMO_DIR) {}
};

TEST_F(StoveDemoTest, ThePartPlaysToStepFourWithItsPictures) {
  const std::string part = ORVANE_SOURCE_DIR "/app/demo/3_stove.script";
  std::ifstream in(part);
  ASSERT_TRUE(in) << part;
  std::string error;
  ASSERT_TRUE(engine::platform::runScript(in, part, h, &error)) << error;

  EXPECT_EQ(layerType(), "burgerscene4");
  EXPECT_EQ(h.count("scene: burgerscene4"), 1);
  // Three patties and the onions each start the frying sound.
  EXPECT_EQ(h.count("audio: effect play fry.mp3 loop=1"), 4);
  for (const char* shot :
       {"demo_3a_stove.png", "demo_3c_patty_frying.png", "demo_3e_patty_salted.png",
        "demo_3f_patty_fried.png", "demo_3g_three_fried_patties.png",
        "demo_3i_onions_in_the_pan.png", "demo_3k_onions_back.png", "demo_3l_stove_off.png",
        "demo_3m_next_step_sliding_in.png"}) {
    int w = 0, ht = 0;
    EXPECT_TRUE(
        engine::Image::readPngSize(std::string(ORVANE_STOVE_DEMO_DIR) + "/" + shot, &w, &ht))
        << shot;
    EXPECT_EQ(w, 768) << shot;
    EXPECT_EQ(ht, 1024) << shot;
  }
}

}  // namespace
