// Step 4 played by the program from the launch without any drawing (steps 1 to 3 from their
// scripts, then burgerscene4.script), its trace read in one pass from "scene: burgerscene4" on:
// each dump must show its stage's nodes, the bite sound only where bites were taken; then the
// main menu comes once. Without a drawing context there is no picture to save: one line says
// so, and the eating view plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program/program.h"
#include "tests/support/dump_checks.h"

namespace {

using orvane_test::Json;
using orvane_test::Lines;

const Lines kBite = {"audio: effect stop all", "audio: effect play bitesound.mp3 loop=0",
                     "audio: effect volume 100"};

// Per stage: "name:field=value" node checks (x and y rounded; "park" is 20000) and, where
// bites were taken, the sounds.
struct Stage {
  std::vector<std::string> nodes;
  Lines sounds = {};
};
const std::vector<Stage>& stages() {
  static const std::vector<Stage> all = {
      {{"backdrop:texture=bg1.png", "slide_items:x=0", "slide_items:y=60",
        "display_burgeritems:y=20000", "slide_display_decoration:y=20000", "strip_bar:x=383",
        "strip_bar:y=870", "bun_top:x=park", "close_button:x=park", "instruction:visible=true"}},
      {{"tikki_pieces0:x=370", "tikki_pieces0:y=310", "instruction:visible=false"}},
      {{"display_burgeritems:x=0", "display_burgeritems:y=60", "display_burgeritems:visible=true",
        "slide_items:visible=false", "strip_bar:x=park", "second_bar:x=383", "second_bar:y=850",
        "close_button:x=737", "close_button:y=770"}},
      {{"bun_top:x=370", "bun_top:y=360", "bun_top:texture=burger2.png"}},
      {{"slide_items:visible=true", "display_burgeritems:visible=false", "strip_bar:x=383",
        "strip_bar:y=850", "close_button:x=park"}},
      {{"slide_display_decoration:x=0", "slide_display_decoration:y=190", "decor1:x=35",
        "decor1:y=282", "close_button:x=737"}},
      {{"sauce_bottle:x=300", "sauce_bottle:y=490", "sauce_bottle:actions=1",
        "sauce_item:visible=false", "bun_top:x=park"}},
      {{"sauce_pieces0:x=350", "sauce_pieces0:y=310", "sauce_bottle:x=park",
        "sauce_item:visible=true", "sauce_item:enabled=true"}},
      {{"backdrop:texture=bg3.png"}},
      {{"snapshot:texture=screenshot.png", "snapshot:z=3", "rendertex:x=384", "rendertex:z=5",
        "snap_background:texture=bg3.png", "snap_background:z=4", "snap_plate:x=370",
        "snap_decor1:x=35", "snap_decor1:y=282", "snap_decor4:x=park", "eat_label:text=Tap to eat ",
        "eat_label:y=1090", "home_menu:visible=true", "done_menu:visible=false",
        "sound_menu:visible=false", "slide_items:visible=false", "decor1:x=park", "decor5:x=2000",
        "instruction:x=park"}},
      {{"bite:x=0", "bite:y=0"},
       [] {
         Lines two = kBite;
         two.insert(two.end(), kBite.begin(), kBite.end());
         return two;
       }()},
  };
  return all;
}

TEST(BurgerThroughTheProgram, StackedSaucedClosedDecoratedSavedWithoutDrawingAndEaten) {
  orvane_test::TempDir work;
  const Lines lines = orvane_test::playScripts(
      {"tests/e2e/burgerscene1/burgerscene1.script", "tests/e2e/burgerscene2/burgerscene2.script",
       "tests/e2e/burgerscene3/burgerscene3.script", "tests/e2e/burgerscene4/burgerscene4.script"},
      work.path);
  orvane_test::StepWalk walk;
  walk.step = "burgerscene4";
  walk.next = "HelloWorld";
  walk.last_stage = static_cast<int>(stages().size()) - 1;
  walk.check = [](const Json& dump, int stage, const Lines& sounds) {
    const Stage& s = stages()[static_cast<size_t>(stage)];
    if (!s.sounds.empty()) {
      EXPECT_EQ(sounds, s.sounds);
    } else {
      for (const std::string& line : sounds)
        EXPECT_EQ(line.find("bitesound"), std::string::npos) << "a bite sound before any bite";
    }
    for (const std::string& check : s.nodes) orvane_test::expectNode(dump, check);
  };
  orvane_test::walkStep(lines, walk);

  // The lines of step 4 outside the dumps.
  bool in_step = false;
  int about_screenshot = 0, stamps = 0, ads = 0;
  for (const std::string& line : lines) {
    if (line == "scene: burgerscene4") {
      in_step = true;
    } else if (!in_step || line.rfind("dump: ", 0) == 0) {
      continue;
    } else if (line.find("screenshot.png") != std::string::npos) {
      ++about_screenshot;
      EXPECT_EQ(line.rfind("log: cannot write picture ", 0), 0u) << "unexpected line " << line;
    } else if (line == "log: in draw texture") {
      ++stamps;
    } else if (line == "host: showInterstitialAd") {
      ++ads;
    }
  }
  EXPECT_EQ(about_screenshot, 1) << "lines about screenshot.png";
  // Two bites: each touch down and each touch up stamps the mark.
  EXPECT_EQ(stamps, 4);
  EXPECT_EQ(ads, 1) << "full-screen ads asked for, expected one at done";
}

}  // namespace
