// The stack on the bun, the bun tops and the sauce, driven by real touches with the real
// pictures. The level of the stack shows in where the next layer or lid goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "globals/globals.h"
#include "tests/unit/burgerscene4/burgerscene4_fixture.h"

namespace {

using engine::Vec2;

constexpr const char* kLongRefusal =
    "message: Message | You can't put any items now, please put a burger bun on it to get your "
    "burger ready!";
constexpr const char* kShortRefusal = "message: Message |  You can't put any items now!";

// The seven kinds: their button, list, first picture and where a layer of level L stands.
struct Kind {
  const char* button;
  const char* pieces;
  const char* first_picture;
  float x, x_on_empty_bun, y_on_empty_bun;
};
const Kind kKinds[] = {
    {"leaf_item", "leaf_pieces", "leaf2.png", 360, 360, 320},
    {"chicken_item", "chicken_pieces", "chicken.png", 385, 380, 310},
    {"cheese_item", "cheese_pieces", "cheesecut.png", 385, 385, 305},
    {"kakdi_item", "kakdi_pieces", "kakdicut.png", 340, 340, 320},
    {"tomato_item", "tomato_pieces", "tomatocut3.png", 360, 360, 320},
    {"onion_item", "onion_pieces", "onioncut2.png", 370, 370, 340},
    {"tikki_item", "tikki_pieces", "tikki.png", 370, 370, 310},
};

class StackTest : public AssemblyTest {
 protected:
  // Lines from `from` on: all message boxes, or those equal to `line`.
  int messages(int from = 0) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
      n += h.lines()[i].rfind("message: ", 0) == 0 ? 1 : 0;
    return n;
  }
  int count(const std::string& line, int from) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i)
      n += h.lines()[i] == line ? 1 : 0;
    return n;
  }
  // The nodes of the layer named `name`, in the order they were added.
  std::vector<engine::Node*> named(const std::string& name) const {
    std::vector<engine::Node*> out;
    for (engine::Node* c : layer()->getChildren())
      if (c->getName() == name) out.push_back(c);
    return out;
  }
  // The level of the stack, read from where a bun top goes; the lid is put back, but the bun
  // then counts as chosen and shows picture 1.
  int level() {
    const Vec2 lid = position("bun_top");
    const int before = temp;
    temp = 1;
    item(display_burgeritems, "bun_choice_items0")->activate();
    temp = before;
    const float y = position("bun_top").y;
    node("bun_top")->setPosition(lid);
    return y == 710 ? 14 : static_cast<int>((y - 330) / 30) + 1;
  }
  engine::MenuItem* ingredient(const std::string& name) const { return item(slide_items, name); }
};

TEST_F(StackTest, TwelveLayersOfOneKindStackThirtyApartThenTheStackRefuses) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.button);
    openAssembly();
    const int from = mark();
    for (int level = 1; level <= 12; ++level) {
      pressIngredient(k.button);
      const std::string name = std::string(k.pieces) + std::to_string(level - 1);
      ASSERT_EQ(named(name).size(), 1u) << name;
      const float x = level == 1 ? k.x_on_empty_bun : k.x;
      expectAt(position(name), x, k.y_on_empty_bun + 30 * static_cast<float>(level - 1), name);
      EXPECT_EQ(sprite(name)->getContentSize(),
                engine::TextureCache::instance().addImage(k.first_picture)->contentSize());
    }
    EXPECT_EQ(messages(from), 0);
    EXPECT_FALSE(instruction()->isVisible());

    // The thirteenth: refused without a bun; its sprite waits in the next entry.
    pressIngredient(k.button);
    EXPECT_EQ(count(kLongRefusal, from), 1);
    const std::string next = std::string(k.pieces) + "12";
    ASSERT_EQ(named(next).size(), 1u);
    expectAt(position(next), 20000, 20000, next);
    // The fourteenth: refused again, another parked sprite in the same entry.
    pressIngredient(k.button);
    EXPECT_EQ(count(kLongRefusal, from), 2);
    EXPECT_EQ(named(next).size(), 2u);
    for (const engine::Node* n : named(next)) expectAt(n->getPosition(), 20000, 20000, next);
    EXPECT_EQ(named(std::string(k.pieces) + "13").size(), 0u);
    EXPECT_EQ(level(), 14);
  }
}

TEST_F(StackTest, PicturesAndPlacesThatDependOnTheLevel) {
  struct Case {
    const char* name;
    std::vector<const char*> presses;  // the last one is checked
    const char* picture;
    float x;
  };
  const Case cases[] = {
      {"leaf on the empty bun", {"leaf_item"}, "leaf3.png", 360},
      {"leaf at level 2", {"leaf_item", "leaf_item"}, "leaf2.png", 360},
      {"onion on the empty bun", {"onion_item"}, "onioncut2.png", 370},
      {"onion at level 2", {"tikki_item", "onion_item"}, "onioncut1.png", 370},
      {"onion at level 11",
       {"tikki_item", "tikki_item", "tikki_item", "tikki_item", "tikki_item", "tikki_item",
        "tikki_item", "tikki_item", "onion_item", "tikki_item", "onion_item"},
       "onioncut1.png",
       370},
      {"chicken on the empty bun", {"chicken_item"}, "chicken.png", 380},
      {"chicken at level 2", {"leaf_item", "chicken_item"}, "chicken.png", 385},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openAssembly();
    for (const char* p : c.presses) pressIngredient(p);
    const std::string button = c.presses.back();
    const std::string kind = button.substr(0, button.find('_'));
    int index = 0;
    for (const char* p : c.presses) index += std::string(p) == button ? 1 : 0;
    const std::string name = kind + "_pieces" + std::to_string(index - 1);
    EXPECT_EQ(picture(name), c.picture);
    EXPECT_FLOAT_EQ(position(name).x, c.x);
    EXPECT_EQ(level(), static_cast<int>(c.presses.size()) + 1);
  }
}

TEST_F(StackTest, ThePattyAndTheOnionLogTheLevel) {
  const int from = mark();
  for (const char* b : {"onion_item", "onion_item", "tikki_item", "onion_item", "tikki_item"})
    pressIngredient(b);
  EXPECT_TRUE(inOrder(
      {"log: the value of chkturn in onion is=1", "log: the value of chkturn in onion is=2",
       "log: the value of check turn in tikki is=3", "log: the value of check turn in tikki is=5"},
      from));
  EXPECT_EQ(h.count("log: the value of chkturn in onion is=4"), 0);
  // A patty refused on the full stack still tells the level.
  for (int i = 0; i < 8; ++i) pressIngredient("tikki_item");
  EXPECT_EQ(h.count("log: the value of check turn in tikki is=13"), 1);
}

TEST_F(StackTest, ABunTopGoesOnTopOfTheStackUntilTheNextLayer) {
  chooseBun(3);
  EXPECT_EQ(picture("bun_top"), "burger3.png");
  expectAt(position("bun_top"), 370, 330, "bun_top");
  closeStrips();
  pressIngredient("tomato_item");
  expectAt(position("bun_top"), 20000, 20000, "bun_top");
  expectAt(position("tomato_pieces0"), 360, 320, "tomato_pieces0");
  chooseBun(5);
  EXPECT_EQ(picture("bun_top"), "burger5.png");
  expectAt(position("bun_top"), 370, 360, "bun_top");
  EXPECT_EQ(sprite("bun_top")->getContentSize(),
            engine::TextureCache::instance().addImage("burger1.png")->contentSize());
}

TEST_F(StackTest, OnceABunWasChosenARefusalPutsTheLidOnTheFullStack) {
  chooseBun(2);
  closeStrips();
  for (int i = 0; i < 12; ++i) pressIngredient("kakdi_item");
  expectAt(position("bun_top"), 20000, 20000, "bun_top");
  pressIngredient("cheese_item");
  EXPECT_EQ(h.count(kShortRefusal), 1);
  EXPECT_EQ(h.count(kLongRefusal), 0);
  expectAt(position("bun_top"), 370, 710, "bun_top");
  EXPECT_EQ(picture("bun_top"), "burger2.png");
}

// The bun strip moves under the finger while the bun button is released: the lid stays, but
// the bun counts as chosen for the refusals.
TEST_F(StackTest, ABunButtonReleasedWhileTheStripMovesStillMarksTheBunChosen) {
  openBunStrip();
  const Vec2 bun = centre(item(display_burgeritems, "bun_choice_items2"));
  h.down(bun.x, bun.y);
  h.move(bun.x + 1, bun.y);
  h.up(bun.x + 1, bun.y);
  h.frames(1);
  expectAt(position("bun_top"), 20000, 20000, "bun_top");
  closeStrips();
  for (int i = 0; i < 13; ++i) pressIngredient("tikki_item");
  EXPECT_EQ(h.count(kShortRefusal), 1);
  expectAt(position("bun_top"), 370, 710, "bun_top");
  EXPECT_EQ(picture("bun_top"), "burger1.png");
}

TEST_F(StackTest, ATapOnTheSauceButtonPoursAtOnceAndLaysItsLayerWhenThePourEnds) {
  for (int i = 0; i < 3; ++i) pressIngredient("tikki_item");
  pressIngredient("sauce_item");
  // In the same touch: the button goes, the bottle stands over the stack and pours.
  EXPECT_FALSE(ingredient("sauce_item")->isVisible());
  expectAt(position("sauce_bottle"), 300, 550, "sauce_bottle");
  EXPECT_EQ(sprite("sauce_bottle")->getNumberOfRunningActions(), 1);
  for (const char* b : {"tikki_item", "kakdi_item", "tomato_item", "onion_item", "cheese_item",
                        "leaf_item", "chicken_item", "bun_item", "sauce_item"})
    EXPECT_FALSE(ingredient(b)->isEnabled()) << b;
  h.frames(1);
  EXPECT_FALSE(scene4()->isTouchEnabled());
  EXPECT_FALSE(slide_items->isTouchEnabled());

  // A press meanwhile lays nothing.
  press(slide_items, "chicken_item");
  EXPECT_TRUE(named("chicken_pieces0").empty());
  h.wait(5.6);
  EXPECT_TRUE(named("sauce_pieces0").empty());
  h.wait(0.2);
  ASSERT_EQ(named("sauce_pieces0").size(), 1u);
  expectAt(position("sauce_pieces0"), 350, 370, "sauce_pieces0");
  EXPECT_EQ(picture("sauce_pieces0"), "centersauceimg.png");
  expectAt(position("sauce_bottle"), 20000, 20000, "sauce_bottle");
  EXPECT_EQ(picture("sauce_bottle"), "sauce1.png");
  EXPECT_TRUE(ingredient("sauce_item")->isVisible());
  for (const char* b : {"tikki_item", "kakdi_item", "tomato_item", "onion_item", "cheese_item",
                        "leaf_item", "chicken_item", "bun_item", "sauce_item"})
    EXPECT_TRUE(ingredient(b)->isEnabled()) << b;
  h.frames(1);
  EXPECT_TRUE(scene4()->isTouchEnabled());
  EXPECT_TRUE(slide_items->isTouchEnabled());
  EXPECT_EQ(level(), 5);

  // The next sauce layer climbs by 20 only.
  press(slide_items, "sauce_item");
  expectAt(position("sauce_bottle"), 300, 580, "sauce_bottle");
  h.wait(5.8);
  expectAt(position("sauce_pieces1"), 350, 390, "sauce_pieces1");
  EXPECT_EQ(level(), 6);
}

// A pour armed while its release never reached the scene (the button's call-back run on its
// own): a drag carries the bottle, the next touch up pours where the stack stands then.
TEST_F(StackTest, AnArmedPourFollowsTheFingerAndPoursAtTheNextTouchUp) {
  for (int i = 0; i < 3; ++i) pressIngredient("tikki_item");
  ingredient("sauce_item")->activate();
  h.down(100, 200);
  h.move(200, 300);
  h.frames(1);
  h.move(450, 420);
  expectAt(position("sauce_bottle"), 450, 420, "sauce_bottle");
  EXPECT_FALSE(ingredient("sauce_item")->isVisible());
  for (const char* b :
       {"bun_item", "cheese_item", "chicken_item", "kakdi_item", "leaf_item", "onion_item"})
    EXPECT_FALSE(ingredient(b)->isEnabled()) << b;
  EXPECT_TRUE(ingredient("tikki_item")->isEnabled());
  EXPECT_TRUE(ingredient("tomato_item")->isEnabled());
  h.frames(1);
  EXPECT_FALSE(slide_items->isTouchEnabled());
  EXPECT_FALSE(display_burgeritems->isTouchEnabled());
  h.up(450, 420);
  expectAt(position("sauce_bottle"), 300, 550, "sauce_bottle");
  h.wait(5.8);
  expectAt(position("sauce_pieces0"), 350, 370, "sauce_pieces0");
  EXPECT_EQ(messages(), 0);
}

TEST_F(StackTest, APourArmedAtLevelTwelveIsRefusedOnceTheStackIsFull) {
  for (int i = 0; i < 11; ++i) pressIngredient("tikki_item");
  // The cheese button on the screen before the pour is armed, so that no drag carries it.
  showIngredient("cheese_item");
  ingredient("sauce_item")->activate();
  press(slide_items, "cheese_item");
  // The cheese is the twelfth layer; the scene's touch up finds the stack full.
  expectAt(position("cheese_pieces0"), 385, 305 + 30 * 11, "cheese_pieces0");
  EXPECT_EQ(h.count(kLongRefusal), 1);
  EXPECT_TRUE(ingredient("sauce_item")->isVisible());
  EXPECT_TRUE(ingredient("sauce_item")->isEnabled());
  expectAt(position("sauce_bottle"), 20000, 20000, "sauce_bottle");
  EXPECT_EQ(sprite("sauce_bottle")->getNumberOfRunningActions(), 0);
  h.wait(6);
  EXPECT_TRUE(named("sauce_pieces0").empty());
  EXPECT_EQ(level(), 13);
}

TEST_F(StackTest, TheSauceButtonOnAFullStackRefusesAndACarriedPourRefusesAtEveryMove) {
  for (int i = 0; i < 12; ++i) pressIngredient("tikki_item");
  pressIngredient("sauce_item");
  EXPECT_EQ(h.count(kLongRefusal), 1);
  EXPECT_TRUE(ingredient("sauce_item")->isVisible());
  h.wait(6);
  EXPECT_TRUE(named("sauce_pieces0").empty());

  // Armed at level 12 and the twelfth layer laid without a touch reaching the scene: each
  // move of the drag refuses, the lift refuses once more and pours nothing.
  openAssembly();
  for (int i = 0; i < 11; ++i) pressIngredient("tikki_item");
  ingredient("sauce_item")->activate();
  ingredient("tikki_item")->activate();
  const int before = h.count(kLongRefusal);
  h.down(300, 300);
  for (int i = 1; i <= 3; ++i) {
    h.move(300 + 10.0f * i, 300);
    h.frames(1);
  }
  EXPECT_EQ(h.count(kLongRefusal), before + 3);
  expectAt(position("sauce_bottle"), 330, 300, "sauce_bottle");
  h.up(330, 300);
  EXPECT_EQ(h.count(kLongRefusal), before + 4);
  expectAt(position("sauce_bottle"), 20000, 20000, "sauce_bottle");
  EXPECT_TRUE(ingredient("sauce_item")->isVisible());
  h.wait(6);
  EXPECT_TRUE(named("sauce_pieces0").empty());
}

// Each refusal's box says its text; a refusal repeated at every move of a finger while its
// line still speaks is said once; with sound off the boxes come without a word.
TEST_F(StackTest, EachRefusalIsSaidOnceWhileItSpeaks) {
  const std::string long_line = "audio: voice play voice/put_a_bun_on_it.mp3";
  const std::string short_line = "audio: voice play voice/no_more_items.mp3";
  for (int i = 0; i < 12; ++i) pressIngredient("tikki_item");
  int from = mark();
  pressIngredient("tikki_item");
  EXPECT_TRUE(inOrder({kLongRefusal, long_line}, from));
  h.wait(6);

  // The carried pour over a full stack refuses at each of its moves and at the lift.
  openAssembly();
  for (int i = 0; i < 11; ++i) pressIngredient("tikki_item");
  ingredient("sauce_item")->activate();
  ingredient("tikki_item")->activate();
  from = mark();
  h.down(300, 300);
  for (int i = 1; i <= 3; ++i) {
    h.move(300 + 10.0f * i, 300);
    h.frames(1);
  }
  h.up(330, 300);
  EXPECT_EQ(count(kLongRefusal, from), 4);
  EXPECT_EQ(count(long_line, from), 1);
  h.wait(6);

  openAssembly();
  chooseBun(3);
  closeStrips();
  for (int i = 0; i < 12; ++i) pressIngredient("tikki_item");
  from = mark();
  pressIngredient("tikki_item");
  EXPECT_TRUE(inOrder({kShortRefusal, short_line}, from));

  h.tap(720, 960);  // the sound button
  ASSERT_EQ(music, 0);
  h.wait(6);
  from = mark();
  pressIngredient("tikki_item");
  EXPECT_EQ(count(kShortRefusal, from), 1);
  EXPECT_FALSE(anyAfter("audio: voice", from));
}

}  // namespace
