// The table of spoken instructions against the game itself: every text that a scene puts on
// its instruction line or in a message box, in a whole game and in both refusals, has a voice
// file that decodes and lasts at most 4 s; and the table finds a text only as the scene sets
// it.
#include "content/voice_lines.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/app_hooks.h"
#include "app/demo_script.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/runner/script.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "tests/support/demo_parts.h"
#include "tests/unit/assetgen/mp3_file.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

namespace {

// The later compile-time check of the scenes' texts needs the look-up in constant expressions.
static_assert(content::voiceFileFor("Tap to pour") == "voice/tap_to_pour.mp3");
static_assert(content::voiceFileFor("no such line").empty());

// "voice/<lower-case words joined by _>.mp3": one folder, names that any file system keeps.
bool inVoiceFolder(std::string_view file) {
  const std::string_view folder = "voice/", type = ".mp3";
  if (file.size() <= folder.size() + type.size() || !file.starts_with(folder) ||
      !file.ends_with(type))
    return false;
  for (char c : file.substr(folder.size(), file.size() - folder.size() - type.size()))
    if (!(c >= 'a' && c <= 'z') && c != '_') return false;
  return true;
}

TEST(VoiceTable, EachTextAndEachFileOnceAndEveryFileInTheVoiceFolder) {
  std::set<std::string_view> texts, files;
  for (const content::VoiceLine& line : content::kVoiceLines) {
    // A second entry of a text could never be found; two lines of one file overwrite it.
    EXPECT_TRUE(texts.insert(line.text).second) << "twice: \"" << line.text << "\"";
    EXPECT_TRUE(files.insert(line.file).second) << "twice: " << line.file;
    EXPECT_TRUE(inVoiceFolder(line.file)) << line.file;
    // The spoken form is read out as one sentence or two: no line breaks, no runs of spaces.
    const std::string spoken(line.spoken);
    EXPECT_FALSE(spoken.empty()) << line.file;
    EXPECT_EQ(spoken.find_first_of("\n\t"), std::string::npos) << line.file;
    EXPECT_EQ(spoken.find("  "), std::string::npos) << line.file;
    EXPECT_TRUE(spoken.front() != ' ' && spoken.back() != ' ') << line.file;
  }
}

// Scenes set their texts with their spaces and line breaks: only those find the file; the
// same words spaced otherwise are another text.
TEST(VoiceTable, ATextIsFoundExactlyAsTheSceneSetsIt) {
  struct Case {
    const char* text;
    const char* file;
  };
  const Case cases[] = {
      {"Slice the cucumber ", "voice/slice_the_cucumber.mp3"},
      {"Slice the cucumber", ""},
      {"slice the cucumber ", ""},
      {"Drag patty back \n to the container", "voice/drag_the_patty_back.mp3"},
      {"Drag patty back to the container", ""},
      {" You can't put any items now!", "voice/no_more_items.mp3"},
      {"You can't put any items now!", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(content::voiceFileFor(c.text), c.file) << "\"" << c.text << "\"";
}

// A text with its file, which must decode and last at most 4 s: what the game plays for it.
::testing::AssertionResult spoken(const std::string& scene, const std::string& text) {
  const std::string_view file = content::voiceFileFor(text);
  if (file.empty())
    return ::testing::AssertionFailure() << scene << " shows \"" << text << "\" without a voice";
  const Mp3File mp3 = decodeMp3(std::string(ORVANE_ASSET_DIR) + "/" + std::string(file));
  if (!mp3.valid)
    return ::testing::AssertionFailure() << file << " for \"" << text << "\" does not decode";
  if (mp3.seconds() > 4.0)
    return ::testing::AssertionFailure() << file << " lasts " << mp3.seconds() << " s";
  return ::testing::AssertionSuccess();
}

// The texts a game showed, by the class of the scene that showed them.
using Shown = std::map<std::string, std::set<std::string>>;

void addMessage(Shown& shown, const std::string& trace_line) {
  const std::string prefix = "message: Message | ";
  if (trace_line.rfind(prefix, 0) == 0)
    shown["message box"].insert(trace_line.substr(prefix.size()));
}

// The harness with a look at the instruction line of every scene on the stage (both during a
// transition) before each frame: a text shows for at least a frame, so none is missed.
class WatchingHarness : public engine::platform::Harness {
 public:
  explicit WatchingHarness(Shown& shown) : Harness(app::hooks(), options(shown)), shown_(shown) {}

  void look() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionMoveIn*>(running)) {
      lookAt(t->outgoing());
      lookAt(t->incoming());
    } else {
      lookAt(running);
    }
  }

 protected:
  bool pumpInput() override {
    look();
    return true;
  }

 private:
  static engine::platform::HarnessOptions options(Shown& shown) {
    engine::platform::HarnessOptions o = gameOptions();
    o.echo = [&shown](const std::string& line) { addMessage(shown, line); };
    return o;
  }
  void lookAt(const engine::Scene* scene) {
    if (!scene) return;
    for (const engine::Node* layer : scene->getChildren())
      if (auto* line = dynamic_cast<const engine::Label*>(layer->getChildByName("instruction")))
        shown_[layer->typeName()].insert(line->getString());
  }

  Shown& shown_;
};

TEST(SpokenTexts, EveryTextOfAWholeGameHasAVoiceFile) {
  Shown shown;
  {
    WatchingHarness h(shown);
    h.start();
    // The built-in playthrough, without its pictures.
    std::istringstream in(withoutShots(app::demoScript()));
    std::string error;
    engine::platform::runScript(in, "demo", h, &error);
    ASSERT_EQ(error, "");
    h.look();
  }
  // Every step tells the child what to do, so each has shown its texts.
  for (const char* step : {"burgerscene1", "burgerscene2", "burgerscene3", "burgerscene4"})
    EXPECT_FALSE(shown[step].empty()) << step << " showed no instruction";
  size_t count = 0;
  for (const auto& [scene, texts] : shown)
    for (const std::string& text : texts) {
      EXPECT_TRUE(spoken(scene, text));
      ++count;
    }
  std::printf("%zu texts shown in a whole game, each with its voice file\n", count);
}

// The refusals come only from a full stack: twelve layers, then one more, without a bun top
// chosen (the long refusal) and with one (the short one).
class RefusalTexts : public AssemblyTest {
 protected:
  void fillAndRefuse() {
    closeStrips();
    for (int i = 0; i < 13; ++i) pressIngredient("tikki_item");
  }
  std::set<std::string> messages() const {
    Shown shown;
    for (const std::string& line : h.lines()) addMessage(shown, line);
    return shown["message box"];
  }
};

TEST_F(RefusalTexts, BothRefusalsHaveVoiceFiles) {
  fillAndRefuse();
  std::set<std::string> said = messages();
  ASSERT_EQ(said.size(), 1u) << "the long refusal";
  openAssembly();
  chooseBun(3);
  fillAndRefuse();
  said = messages();
  ASSERT_EQ(said.size(), 2u) << "the short refusal after the long one";
  for (const std::string& text : said) EXPECT_TRUE(spoken("the message box", text));
}

}  // namespace
