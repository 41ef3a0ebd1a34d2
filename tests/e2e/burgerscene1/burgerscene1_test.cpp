// The whole cutting board played by the program from the splash (burgerscene1.script), its trace
// read in one pass: the board opens with the cucumber's text; each item takes exactly its
// number of cutting sounds; the dump after it shows the next item's text, the finished item
// at its last picture off to the right, the next one on the board at its first picture and
// the marks and the arrow on its first cut line; after the cheese, step 2 runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program/program.h"
#include "tests/support/dump_checks.h"

namespace {

using orvane_test::Json;

constexpr const char* kCutSound = "audio: effect play cut_wid knief on board.mp3 loop=0";

// What the dump that ends a stage shows: its text, the cutting sounds before it, the item
// that left (and its last picture), the item that came (and its first picture), its first
// cut line's x.
struct Stage {
  const char* text;
  int cuts;
  const char* left;
  const char* left_picture;
  const char* came;
  const char* came_picture;
  int x;
};
const Stage kStages[] = {
    {"Slice the cucumber ", 0, nullptr, nullptr, "cucumber", "kakdi1.png", 520},
    {"slice the tomato", 7, "cucumber", "kakdi8.png", "tomato", "tomato1.png", 450},
    {"slice the onion", 5, "tomato", "tomato6.png", "onion", "onion1.png", 450},
    {"slice the cheese", 6, "onion", "onion7.png", "cheese", "cheese1.png", 460},
};
constexpr int kCheeseCuts = 9;

// The child of the dumped scene's layer named `name`.
const Json* layerChild(const Json& dump, const std::string& name) {
  const Json& layer = dump["children"][0];
  for (const Json& child : layer["children"])
    if (child.value("name", "") == name) return &child;
  return nullptr;
}

// Node `name` shows `texture` (unchecked when null) at design (x, y).
void expectNodeAt(const Json& dump, const std::string& name, const char* texture, long x, long y) {
  const Json* node = layerChild(dump, name);
  ASSERT_NE(node, nullptr) << "no node '" << name << "' in the dump";
  EXPECT_EQ(orvane_test::rounded(node->value("x", -1e9)), x) << name;
  EXPECT_EQ(orvane_test::rounded(node->value("y", -1e9)), y) << name;
  if (texture) {
    EXPECT_EQ(node->value("texture", ""), texture) << name;
  }
}

void checkStage(const Json& dump, const Stage& s) {
  if (s.left) {
    expectNodeAt(dump, s.left, s.left_picture, 2000, 550);
    expectNodeAt(dump, s.came, s.came_picture, 390, 484);
    expectNodeAt(dump, "knife", "knief.png", 760, 468);
  } else {
    for (const char* waiting : {"tomato", "onion", "cheese"})
      expectNodeAt(dump, waiting, nullptr, -500, 484);
  }
  int k = 1;
  for (long height : {615, 520, 450, 360})
    expectNodeAt(dump, "cut_marks" + std::to_string(k++), nullptr, s.x, height);
  const Json* arrow = layerChild(dump, "arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(orvane_test::rounded(arrow->value("x", -1e9)), s.x) << "arrow";
}

TEST(FullStepThroughTheProgram, TwentySevenStrokesCutFourItemsThenStepTwoRuns) {
  orvane_test::TempDir work;
  const orvane_test::Lines lines =
      orvane_test::playScripts({"tests/e2e/burgerscene1/burgerscene1.script"}, work.path);
  size_t stage = 0;
  int cuts = 0;
  bool left_board = false;
  for (const std::string& line : lines) {
    if (line == kCutSound) {
      ++cuts;
    } else if (line == "scene: burgerscene2") {
      EXPECT_EQ(stage, std::size(kStages)) << "step 2 came at stage " << stage;
      EXPECT_EQ(cuts, kCheeseCuts) << "step 2 came after " << cuts << " cuts";
      left_board = true;
    } else if (line.rfind("dump: ", 0) == 0 && stage < std::size(kStages)) {
      const Stage& s = kStages[stage];
      SCOPED_TRACE(s.text);
      const Json dump = Json::parse(line.substr(6), nullptr, false);
      ASSERT_FALSE(dump.is_discarded()) << line.substr(0, 200);
      const Json* label = layerChild(dump, "instruction");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->value("text", ""), s.text);
      EXPECT_EQ(cuts, s.cuts) << "cuts before the text";
      checkStage(dump, s);
      ++stage;
      cuts = 0;
    }
  }
  EXPECT_TRUE(left_board) << "step 2 never ran (stage " << stage << ", " << cuts
                          << " cuts since the last dump)";
}

}  // namespace
