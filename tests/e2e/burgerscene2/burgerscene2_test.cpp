// Step 2 played by the program from the launch (the cutting board's whole step, then
// burgerscene2.script), its trace read in one pass from "scene: burgerscene2" on: the sound lines
// between two dumps must be exactly those of the stage the second dump ends, and each dump
// must show the stage's text and nodes (the item where it was dropped, the bowl's contents
// made visible and the used item parked after a pour, the mixer's pictures and switch). After
// the last stage step 3 runs, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program/program.h"
#include "tests/support/dump_checks.h"

namespace {

using orvane_test::Json;
using orvane_test::Lines;

const std::string kClick = "audio: effect play click.mp3 loop=0";
const std::string kLoud = "audio: effect volume 100";
const std::string kStop = "audio: effect stop all";
const std::string kSyrup = "audio: effect play syrup_sound.mp3 loop=1";
const std::string kShaker = "audio: effect play salt shaker_sound.mp3 loop=1";
const std::string kMixer = "audio: effect play mixer-sound.mp3 loop=1";
const std::string kMusicLow = "audio: music volume 10";
constexpr const char* kPourText = "Tap to add it into bowl";
constexpr const char* kHidden = nullptr;  // the text line hidden

// Per stage (the dump that ends it): its sound lines, its text and the checks of its nodes,
// "name:field=value" (x and y rounded; a value "park" is 20000).
struct Stage {
  Lines sounds;
  const char* text;
  std::vector<std::string> nodes;
};
const std::vector<Stage>& stages() {
  static const std::vector<Stage> all = {
      {{},
       "Drag the bowl filled with \n mined chicken",
       {"mince_bowl:texture=bowl1.png", "mince_bowl:x=155", "mince_bowl:y=163", "egg_dish:x=park",
        "food_mince:visible=false", "switch_menu:enabled=false", "mixer_light:texture=red.png"}},
      {{kClick, kLoud},
       kPourText,
       {"mince_bowl:x=320", "mince_bowl:y=300", "mince_bowl:texture=bowl1.png"}},
      {{kClick, kLoud, kStop, kMusicLow, kSyrup, kLoud, kStop},
       "Drag the dish with egg",
       {"mince_bowl:x=park", "mince_bowl:texture=bowl10.png", "food_mince:visible=true",
        "food_mince:sx=1", "food_egg:visible=false", "egg_dish:x=155", "egg_dish:y=163"}},
      {{kClick, kLoud}, kPourText, {"egg_dish:x=330", "egg_dish:y=300"}},
      {{kClick, kLoud},
       "Drag the syrup bottle",
       {"egg_dish:x=park", "egg_dish:texture=egg5.png", "food_mince:visible=true",
        "food_egg:visible=true", "food_syrup:visible=false", "syrup_bottle:x=155",
        "syrup_bottle:y=163"}},
      {{kClick, kLoud}, "Tap to pour", {"syrup_bottle:x=320", "syrup_bottle:y=325"}},
      {{kClick, kLoud, kStop, kMusicLow, kSyrup, kLoud, kStop},
       "Drag pepper bottle",
       {"syrup_bottle:x=park", "syrup_bottle:texture=syrup11.png", "food_syrup:visible=true",
        "pepper_dots:visible=false", "pepper_bottle:x=155", "pepper_bottle:y=163"}},
      {{kClick, kLoud}, "Tap to pour", {"pepper_bottle:x=345", "pepper_bottle:y=325"}},
      {{kClick, kLoud, kStop, kShaker, kLoud, kStop},
       "Drag the salt bottle",
       {"pepper_bottle:x=park", "pepper_bottle:texture=brownsalt6.png", "pepper_dots:visible=true",
        "salt_bottle:x=160", "salt_bottle:y=163"}},
      {{kClick, kLoud}, "Tap to pour", {"salt_bottle:x=345", "salt_bottle:y=325"}},
      {{kClick, kLoud, kStop, kShaker, kLoud, kStop, "audio: effect volume 0"},
       "Tap on the mixture",
       {"salt_bottle:x=park", "salt_bottle:texture=whitesalt6.png", "arrow:x=620", "arrow:y=615",
        "mixer_head:texture=mixerup.png", "switch_menu:enabled=false"}},
      {{},
       "switch on the mixture",
       {"mixer_head:texture=mixer2.png", "switch_menu:enabled=true", "arrow:x=691"}},
      {{kStop, kMixer, kLoud, kStop, kMixer, kLoud},
       kHidden,
       {"switch_item:normal=on.png", "mixer_light:texture=green.png", "switch_menu:enabled=false",
        "food_mixture:visible=true", "food_syrup:visible=false", "pepper_dots:visible=false",
        "food_mince:visible=true", "food_egg:visible=true", "mixer_head:actions=1",
        "food_mixture:actions=1", "arrow:x=park"}},
      {{},
       "switch off the mixture",
       {"switch_menu:enabled=true", "mixer_head:actions=1", "arrow:x=691"}},
      {{kStop},
       "switch off the mixture",
       {"switch_item:normal=off.png", "mixer_light:texture=red.png", "mixer_head:actions=0",
        "food_mixture:actions=0"}},
  };
  return all;
}

TEST(BowlThroughTheProgram, FiveIngredientsGoInTheMixerRunsAndStopsThenStepThreeRuns) {
  orvane_test::TempDir work;
  const Lines lines = orvane_test::playScripts(
      {"tests/e2e/burgerscene1/burgerscene1.script", "tests/e2e/burgerscene2/burgerscene2.script"},
      work.path);
  orvane_test::StepWalk walk;
  walk.step = "burgerscene2";
  walk.next = "burgerscene3";
  walk.last_stage = static_cast<int>(stages().size()) - 1;
  walk.check = [](const Json& dump, int stage, const Lines& sounds) {
    const Stage& s = stages()[static_cast<size_t>(stage)];
    EXPECT_EQ(sounds, s.sounds);
    if (s.text == kHidden) {
      EXPECT_FALSE(orvane_test::instructionShown(dump))
          << "the text '" << orvane_test::instructionText(dump) << "' shows";
    } else {
      EXPECT_TRUE(orvane_test::instructionShown(dump)) << s.text;
      EXPECT_EQ(orvane_test::instructionText(dump), s.text);
    }
    for (const std::string& check : s.nodes) orvane_test::expectNode(dump, check);
  };
  orvane_test::walkStep(lines, walk);
}

}  // namespace
