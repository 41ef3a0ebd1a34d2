// The built-in playthrough's scripts of step 4, played from the assembly scene on the real GL
// path: they run to their end, and every picture they name is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/image.h"
#include "engine/platform/runner/script.h"
#include "tests/support/demo_parts.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

namespace {

class DemoTest : public AssemblyTest {
 protected:
  DemoTest() : AssemblyTest(/*gl=*/true) {}
};

TEST_F(DemoTest, TheStepFourScriptsPlayToTheirEndAndWriteTheirPictures) {
  ASSERT_TRUE(h.drawing());
  std::vector<std::string> shots;
  for (const char* part : {"4_burgerscene4.script", "5_burgerscene4_eating.script"}) {
    SCOPED_TRACE(part);
    const std::string text = demoPart(part);
    ASSERT_FALSE(text.empty()) << part;
    for (const std::string& shot : shotsOf(text)) shots.push_back(shot);
    std::istringstream script(text);
    std::string error;
    EXPECT_TRUE(engine::platform::runScript(script, part, h, &error)) << error;
  }
  ASSERT_FALSE(shots.empty());
  const std::string data = engine::FileSystem::instance().writablePath();
  for (const std::string& shot : shots) {
    engine::Image image;
    EXPECT_TRUE(image.loadPng(data + shot)) << shot;
    EXPECT_EQ(image.width(), 768) << shot;
  }
  // The playthrough's end: after the first try and the reset, eight layers with sauce under
  // bun top 1, the fries on the left and the doughnut on the right (it took the sunflower's
  // place), the seventh background, the saved picture and bites.
  EXPECT_EQ(h.count("scene: burgerscene4"), 2);
  struct Layer {
    const char* name;
    float x, y;
  };
  const Layer stack[] = {
      {"tikki_pieces0", 370, 310},  {"cheese_pieces0", 385, 335}, {"leaf_pieces0", 360, 380},
      {"tomato_pieces0", 360, 410}, {"sauce_pieces0", 350, 390},  {"onion_pieces0", 370, 490},
      {"tikki_pieces1", 370, 490},  {"kakdi_pieces0", 340, 530},
  };
  for (const Layer& l : stack) expectAt(position(l.name), l.x, l.y, l.name);
  EXPECT_EQ(node("tikki_pieces2"), nullptr);
  expectAt(position("bun_top"), 370, 570, "bun_top");
  EXPECT_EQ(picture("bun_top"), "burger1.png");
  expectAt(position("snap_decor5"), 35, 282, "snap_decor5");
  expectAt(position("snap_decor6"), 715, 180, "snap_decor6");
  EXPECT_FALSE(shown("snap_decor7"));
  EXPECT_EQ(picture("snap_background"), "bg7.png");
  EXPECT_TRUE(std::filesystem::exists(data + "screenshot.png"));
  EXPECT_GE(h.count("audio: effect play bitesound.mp3 loop=0"), 20);
}

}  // namespace
