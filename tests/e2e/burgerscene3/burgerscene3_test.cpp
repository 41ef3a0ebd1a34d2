// Step 3 played by the program from the launch (the cutting board's and the bowl's whole steps,
// then burgerscene3.script), its trace read in one pass from "scene: burgerscene3" on. The sound
// lines between two dumps must be those of the stage the second dump ends: none, the frying
// sound started looping, or only the sound stopped and muted as fried food leaves the pan.
// Each dump must show the stage's text and nodes; the first stage holds for every dump before
// the knob is turned. After the last stage step 4 runs, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program/program.h"
#include "tests/support/dump_checks.h"

namespace {

using orvane_test::Json;
using orvane_test::Lines;

const std::string kFry = "audio: effect play fry.mp3 loop=1";
const std::string kLoud = "audio: effect volume 100";
const std::string kStop = "audio: effect stop all";
const std::string kMute = "audio: effect volume 0";
const std::string kPourText = "Tap to pour";
const int kPlateX[] = {420, 530, 641};
constexpr int kPlateY = 873;

enum class Sounds { None, Fry, Out };

struct Stage {
  std::string text;
  Sounds sounds = Sounds::None;
  std::vector<std::string> nodes;  // "name:field=value" (x, y and rot rounded; "park" 20000)
};

// The stages as the stove goes: the knob, three patties (in, salt, pepper, back), the three
// onion pieces (in, salt, pepper, back one by one), the knob again.
std::vector<Stage> stages() {
  std::vector<Stage> s(31);
  s[0] = {"Switch on the stove",
          Sounds::None,
          {"flame:x=park", "small_tikki1:x=420", "small_tikki1:y=873",
           "small_tikki1:texture=tikki_small1.png", "salt_bottle:x=60", "pepper_bottle:x=240",
           "stove_button:enabled=true", "arrow:x=650"}};
  s[1] = {"Drag the patty into the pan",
          Sounds::None,
          {"flame:x=400", "flame:y=445", "flame:actions=1", "stove_button:enabled=false",
           "stove_button:rot=90"}};
  for (int n = 1; n <= 3; ++n) {
    const int b = 2 + 6 * (n - 1);
    const std::string patty = std::to_string(n);
    s[b] = {"Tap on the salt bottle",
            Sounds::Fry,
            {"small_tikki" + patty + ":x=park", "big_tikki" + patty + ":x=425",
             "big_tikki" + patty + ":y=411", "big_tikki" + patty + ":texture=tikki_big1.png",
             "burn:x=420", "burn:y=415"}};
    s[b + 1] = {kPourText, Sounds::None, {"salt_bottle:x=288", "salt_bottle:y=515"}};
    s[b + 2] = {
        "Tap on the pepper bottle",
        Sounds::None,
        {"big_tikki" + patty + ":texture=tikki_big2.png", "salt_bottle:texture=whitesalt1.png"}};
    s[b + 3] = {kPourText, Sounds::None, {"pepper_bottle:x=288", "pepper_bottle:y=515"}};
    s[b + 4] = {
        "Drag patty back \n to the container",
        Sounds::None,
        {"big_tikki" + patty + ":texture=tikki_big3.png", "pepper_bottle:texture=brownsalt1.png"}};
    // The patty back: on the plate fried, both bottles home, the sizzle gone.
    Stage& back = s[b + 5];
    back.sounds = Sounds::Out;
    back.nodes = {"small_tikki" + patty + ":texture=tikki_small3.png",
                  "big_tikki" + patty + ":x=park",
                  "pepper_bottle:x=230",
                  "pepper_bottle:y=820",
                  "salt_bottle:x=60",
                  "salt_bottle:y=820",
                  "burn:x=park",
                  "stove_button:enabled=false"};
    if (n < 3) {
      back.text = "Drag the patty into the pan";
      back.nodes.push_back("small_tikki" + patty + ":x=" + std::to_string(kPlateX[n - 1]));
      back.nodes.push_back("small_tikki" + patty + ":y=" + std::to_string(kPlateY));
    } else {
      // The third clears the plate for the onion pieces, which slide in.
      back.text = "Drag onion pieces into pan";
      for (int k = 1; k <= 3; ++k) {
        const std::string piece = std::to_string(k);
        back.nodes.push_back("small_tikki" + piece + ":x=park");
        back.nodes.push_back("small_onion" + piece + ":x=" + std::to_string(kPlateX[k - 1]));
        back.nodes.push_back("small_onion" + piece + ":y=" + std::to_string(kPlateY));
      }
    }
  }
  s[20] = {"Drag onion pieces into pan",
           Sounds::None,
           {"small_onion1:x=park", "big_onion1:x=340", "big_onion1:y=490"}};
  s[21] = {"Drag onion pieces into pan",
           Sounds::None,
           {"small_onion2:x=park", "big_onion2:x=490", "big_onion2:y=490"}};
  s[22] = {"Tap on the salt bottle",
           Sounds::Fry,
           {"small_onion3:x=park", "big_onion3:x=410", "big_onion3:y=350", "burn:x=420"}};
  s[23] = {kPourText, Sounds::None, {"salt_bottle:x=288", "salt_bottle:y=515"}};
  s[24] = {"Tap on the pepper bottle",
           Sounds::None,
           {"big_onion1:texture=onion_big2.png", "big_onion2:texture=onion_big2.png",
            "big_onion3:texture=onion_big2.png"}};
  s[25] = {kPourText, Sounds::None, {"pepper_bottle:x=288", "pepper_bottle:y=515"}};
  s[26] = {"Drag onion pieces back \n to the container",
           Sounds::None,
           {"big_onion1:texture=onion_big3.png", "big_onion2:texture=onion_big3.png",
            "big_onion3:texture=onion_big3.png"}};
  // Pieces 1 and 2 stop the sound as they leave the pan, piece 3 takes the sizzle away.
  for (int m = 1; m <= 3; ++m) {
    const std::string piece = std::to_string(m);
    Stage& back = s[26 + m];
    back.text = "Drag onion pieces back \n to the container";
    back.nodes = {"small_onion" + piece + ":x=" + std::to_string(kPlateX[m - 1]),
                  "small_onion" + piece + ":y=" + std::to_string(kPlateY),
                  "small_onion" + piece + ":texture=onion_small3.png",
                  "big_onion" + piece + ":x=park"};
    if (m < 3) {
      back.sounds = Sounds::Out;
      back.nodes.push_back("burn:x=420");
    } else {
      back.nodes.push_back("burn:x=park");
    }
  }
  s[29].text = "Switch off the stove";
  s[29].nodes.push_back("stove_button:enabled=true");
  s[29].nodes.push_back("arrow:x=650");
  s[30] = {
      "Switch off the stove", Sounds::None, {"flame:x=park", "flame:actions=0", "arrow:x=park"}};
  return s;
}

void expectSounds(Sounds kind, const Lines& sounds) {
  switch (kind) {
    case Sounds::Fry:
      EXPECT_EQ(sounds, (Lines{kFry, kLoud})) << "the frying sound";
      break;
    case Sounds::Out:
      // Only the sound stopped, then muted, as fried food leaves the pan.
      ASSERT_GE(sounds.size(), 2u) << "the frying sound was not stopped and muted";
      EXPECT_EQ(sounds[0], kStop);
      EXPECT_EQ(sounds[1], kMute);
      for (const std::string& line : sounds)
        EXPECT_TRUE(line == kStop || line == kMute) << line << " while fried food leaves the pan";
      break;
    case Sounds::None:
      EXPECT_EQ(sounds, Lines{});
      break;
  }
}

TEST(StoveThroughTheProgram, ThreePattiesAndThreeOnionPiecesFryThenStepFourRuns) {
  orvane_test::TempDir work;
  const Lines lines = orvane_test::playScripts(
      {"tests/e2e/burgerscene1/burgerscene1.script", "tests/e2e/burgerscene2/burgerscene2.script",
       "tests/e2e/burgerscene3/burgerscene3.script"},
      work.path);
  const std::vector<Stage> all = stages();
  orvane_test::StepWalk walk;
  walk.step = "burgerscene3";
  walk.next = "burgerscene4";
  walk.last_stage = static_cast<int>(all.size()) - 1;
  walk.check = [&all](const Json& dump, int stage, const Lines& sounds) {
    const Stage& s = all[static_cast<size_t>(stage)];
    expectSounds(s.sounds, sounds);
    EXPECT_EQ(orvane_test::instructionText(dump), s.text);
    for (const std::string& check : s.nodes) orvane_test::expectNode(dump, check);
  };
  // The stove may be dumped more than once before the knob is turned (step 2's last dump
  // already shows it).
  walk.dump_stage = [&all](const Json& dump, int stage) {
    return stage == 1 && orvane_test::instructionText(dump) == all[0].text ? 0 : stage;
  };
  orvane_test::walkStep(lines, walk);
}

}  // namespace
