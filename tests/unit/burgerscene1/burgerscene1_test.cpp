// The cutting board driven in-process through the harness, with the real pictures: the
// knife's tip (29 x 29) against the hidden marks (60 x 60) decides what a drag counts as.
#include "scenes/burgerscene1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "engine/assets/texture_cache.h"
#include "engine/platform/harness/harness.h"
#include "engine/runtime/director.h"
#include "engine/runtime/transition.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "globals/globals.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::Vec2;

constexpr const char* kCutSound = "audio: effect play cut_wid knief on board.mp3 loop=0";
constexpr float kMarkHeights[4] = {615, 520, 450, 360};
// The finger is 10 below the tip; these finger heights put the tip on each mark.
constexpr float kOnMark[4] = {605, 510, 440, 350};

struct Cut {
  std::string item;
  float x;              // the cut line of this stroke
  std::string picture;  // the item's picture after it
  std::string first;    // the item's first picture (its size stays)
};

// Every stroke of the step, in order, with the picture it leaves.
const std::vector<Cut>& allCuts() {
  static const std::vector<Cut> cuts = [] {
    struct Item {
      std::string name, picture;
      std::vector<float> xs;
    };
    const Item items[] = {
        {"cucumber", "kakdi", {520, 490, 455, 380, 320, 270, 210}},
        {"tomato", "tomato", {450, 410, 380, 340, 290}},
        {"onion", "onion", {450, 415, 395, 345, 300, 250}},
        {"cheese", "cheese", {460, 435, 405, 375, 340, 295, 260, 220, 140}},
    };
    std::vector<Cut> out;
    for (const Item& it : items)
      for (size_t i = 0; i < it.xs.size(); ++i)
        out.push_back(
            {it.name, it.xs[i], it.picture + std::to_string(i + 2) + ".png", it.picture + "1.png"});
    return out;
  }();
  return cuts;
}

class BoardTest : public GameTest {
 protected:
  explicit BoardTest(const std::string& assets = ORVANE_ASSET_DIR) : GameTest(false, assets) {}

  void SetUp() override {
    startGame();
    h.frames(1);
    openBoard();
  }

  void openBoard() {
    engine::Director::instance().replaceScene(burgerscene1::scene());
    h.frames(1);
    ASSERT_NE(board(), nullptr);
  }

  engine::Node* board() const { return layerOfType("burgerscene1"); }
  engine::Sprite* sprite(const std::string& name) const {
    engine::Node* b = board();
    return b ? dynamic_cast<engine::Sprite*>(b->getChildByName(name)) : nullptr;
  }
  // What a missing node would have shown reads as a plain mismatch, not a crash.
  std::string picture(const std::string& name) const {
    engine::Sprite* s = sprite(name);
    return s ? s->textureName() : "(no " + name + ")";
  }
  std::string text() const {
    engine::Node* b = board();
    auto* label = b ? dynamic_cast<engine::Label*>(b->getChildByName("instruction")) : nullptr;
    return label ? label->getString() : "(no instruction)";
  }
  std::vector<std::string> markPictures() const {
    std::vector<std::string> out;
    for (int k = 1; k <= 4; ++k) out.push_back(picture("cut_marks" + std::to_string(k)));
    return out;
  }
  int cuts() const { return h.count(kCutSound); }

  // A straight downward drag along a cut line, finger lifted at the end.
  void stroke(float x) { h.drag(x, 700, x, 300); }
  // Plays the step's strokes from the next one (the number of cutting sounds so far) up to,
  // not including, stroke `index`.
  void playUntil(size_t index) {
    for (size_t i = static_cast<size_t>(cuts()); i < index; ++i) {
      stroke(allCuts()[i].x);
      h.frames(1);
    }
  }
  // Moves with the tip on the given marks (0-based), then lifts the finger.
  void touchMarks(float x, const std::vector<int>& marks) {
    h.down(x, 700);
    for (int k : marks) {
      h.move(x, kOnMark[k]);
      h.frames(1);
    }
    h.up(x, 300);
    h.frames(1);
  }
};

void expectAt(engine::Node* n, float x, float y) {
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->getPositionX(), x) << n->getName();
  EXPECT_FLOAT_EQ(n->getPositionY(), y) << n->getName();
}

TEST_F(BoardTest, TheBoardAsksForTheFullScreenAdRightAfterHidingThePromotion) {
  const int from = mark();
  openBoard();
  const int hide = h.find("host: hideMore", from);
  ASSERT_GE(hide, 0);
  ASSERT_LT(static_cast<size_t>(hide + 1), h.lines().size());
  EXPECT_EQ(h.lines()[static_cast<size_t>(hide + 1)], "host: showInterstitialAd");
  EXPECT_TRUE(inOrder(
      {"host: showInterstitialAd", "audio: effect stop all", "audio: music play bg.mp3 loop=1"},
      hide));
}

TEST_F(BoardTest, EveryStrokeShowsTheNextPictureAndMovesTheCutLine) {
  const std::vector<Cut>& all = allCuts();
  for (size_t i = 0; i < all.size(); ++i) {
    const Cut& c = all[i];
    SCOPED_TRACE(std::string(c.item) + " stroke at " + std::to_string(c.x));
    const engine::Size first = engine::TextureCache::instance().addImage(c.first)->contentSize();
    stroke(c.x);
    h.frames(1);
    ASSERT_EQ(cuts(), static_cast<int>(i + 1));
    EXPECT_EQ(picture(c.item), c.picture);
    EXPECT_EQ(sprite(c.item)->getContentSize(), first);
    EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);

    const bool last_of_item = i + 1 == all.size() || all[i + 1].item != c.item;
    if (!last_of_item) {
      const float next = all[i + 1].x;
      EXPECT_FLOAT_EQ(sprite("arrow")->getPositionX(), next);
      for (int k = 0; k < 4; ++k)
        expectAt(sprite("cut_marks" + std::to_string(k + 1)), next, kMarkHeights[k]);
      // The knife stays where the finger left it.
      expectAt(sprite("knife"), c.x - 2, 70);
      continue;
    }
    if (i + 1 == all.size()) {
      // The arrow bounces on at the last line while the board leaves.
      EXPECT_FLOAT_EQ(sprite("arrow")->getPositionX(), c.x);
      expectAt(sprite("cut_marks1"), 20000, 20000);
      break;
    }
    const Cut& n = all[i + 1];
    EXPECT_EQ(text(), std::string("slice the ") + n.item);
    expectAt(sprite("knife"), 760, 468);
    EXPECT_FLOAT_EQ(sprite("arrow")->getPositionX(), n.x);
    expectAt(sprite("cut_marks1"), n.x, 615);
    h.wait(1.0);
    expectAt(sprite(c.item), 2000, 550);
    expectAt(sprite(n.item), 390, 484);
  }
  // The cheese's last stroke hands the board over to step 2: the knife, the board and the
  // cheese slide off while it moves in.
  h.wait(0.5);
  EXPECT_GT(sprite("knife")->getPositionX(), 760);
  EXPECT_GT(sprite("cutting_board")->getPositionX(), 380);
  EXPECT_GT(sprite("cheese")->getPositionX(), 390);
  h.wait(0.6);
  EXPECT_TRUE(h.has("scene: burgerscene2"));
  EXPECT_EQ(board(), nullptr);
}

struct DragCase {
  const char* name;
  std::vector<std::vector<float>> drags;  // x1, y1, x2, y2 of each drag, finger lifted after
  bool completes;
};

// Failure messages show a case's drags rather than the bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name << ":";
  for (const auto& d : c.drags)
    *os << " (" << d[0] << "," << d[1] << ")->(" << d[2] << "," << d[3] << ")";
  *os << (c.completes ? ", completes the stroke" : ", no stroke");
}

class StrokeTest : public BoardTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StrokeTest, FirstCucumberStroke) {
  for (const auto& d : GetParam().drags) {
    h.drag(d[0], d[1], d[2], d[3]);
    h.frames(1);
  }
  EXPECT_EQ(cuts(), GetParam().completes ? 1 : 0);
  EXPECT_EQ(picture("cucumber"), GetParam().completes ? "kakdi2.png" : "kakdi1.png");
  // Whatever the drag counted as, the knife stays under the last point of the finger.
  const auto& last = GetParam().drags.back();
  expectAt(sprite("knife"), last[2] - 2, last[3] - 230);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, StrokeTest,
    ::testing::Values(DragCase{"down_the_line", {{520, 700, 520, 300}}, true},
                      DragCase{"thirty_beside", {{550, 700, 550, 300}}, true},
                      DragCase{"far_beside", {{620, 700, 620, 300}}, false},
                      DragCase{"two_drags", {{520, 700, 520, 500}, {520, 470, 520, 300}}, true},
                      DragCase{"upper_half_only", {{520, 700, 520, 500}}, false},
                      DragCase{"bottom_to_top", {{520, 300, 520, 700}}, false},
                      DragCase{"bottom_to_top_then_lower_part",
                               {{520, 300, 520, 700}, {520, 560, 520, 300}},
                               true},
                      DragCase{"lower_part_only", {{520, 560, 520, 300}}, false},
                      DragCase{"sideways_through_mark_1", {{400, 605, 640, 605}}, false}),
    [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

// A cancelled touch keeps the marks crossed; the next lifted finger, anywhere, completes.
TEST_F(BoardTest, CancelledTouchLeavesTheStrokeForTheNextTouchUp) {
  h.down(520, 700);
  for (float y : kOnMark) {
    h.move(520, y);
    h.frames(1);
  }
  h.cancel(520, 300);
  h.frames(1);
  EXPECT_EQ(cuts(), 0);
  h.tap(100, 150);
  EXPECT_EQ(cuts(), 1);
  EXPECT_EQ(picture("cucumber"), "kakdi2.png");
}

// Marks 2 and 3 stand 70 apart, so a tip between them overlaps both.
TEST_F(BoardTest, OneMoveAcrossTwoMarksCountsTwiceOnlyForCucumberAndTomato) {
  const float kBetween2And3 = 475;
  struct Case {
    const char* item;
    size_t strokes_before;
    float x;
    bool passes_both;
  };
  const Case cases[] = {
      {"cucumber", 0, 520, true},
      {"tomato", 7, 450, true},
      {"onion", 12, 450, false},
      {"cheese", 18, 460, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    playUntil(c.strokes_before);
    h.wait(0.6);
    const int before = cuts();
    h.down(c.x, 700);
    h.move(c.x, kOnMark[0]);
    h.frames(1);
    h.move(c.x, kBetween2And3);
    h.frames(1);
    h.move(c.x, kOnMark[3]);
    h.frames(1);
    h.up(c.x, kOnMark[3]);
    h.frames(1);
    EXPECT_EQ(cuts() - before, c.passes_both ? 1 : 0);
    if (!c.passes_both) {
      // Mark 3 is still due: crossing it and mark 4 finishes the stroke.
      touchMarks(c.x, {2, 3});
      EXPECT_EQ(cuts() - before, 1);
    }
  }
}

TEST_F(BoardTest, MarkPicturesChangeFromTheCucumbersSecondStroke) {
  const std::string p = "pimpls.png";
  touchMarks(520, {0, 1, 2, 3});
  ASSERT_EQ(cuts(), 1);
  EXPECT_EQ(markPictures(), (std::vector<std::string>{p, p, p, p}));

  const std::vector<std::vector<std::string>> after_mark = {
      {"1_1.png", p, p, p},
      {"1_1.png", "2_2.png", p, p},
      {"1_1.png", "2_2.png", "3_3.png", p},
      {"1_1.png", "2_2.png", "3_3.png", "4_4.png"},
  };
  for (int k = 0; k < 4; ++k) {
    touchMarks(490, {k});
    EXPECT_EQ(markPictures(), after_mark[k]) << "after mark " << k + 1;
  }
  EXPECT_EQ(cuts(), 2);
}

TEST_F(BoardTest, SoundFollowsMusicSetting) {
  struct Case {
    int music;
    int effect_lines;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.music);
    music = c.music;
    openBoard();
    h.clearLines();
    stroke(520);
    h.frames(1);
    EXPECT_EQ(picture("cucumber"), "kakdi2.png");
    EXPECT_EQ(cuts(), c.effect_lines);
    EXPECT_EQ(h.count("audio: effect volume 100"), c.effect_lines);
    int effect_lines = 0;
    for (const std::string& line : h.lines()) effect_lines += line.rfind("audio: effect", 0) == 0;
    EXPECT_EQ(effect_lines, 2 * c.effect_lines);
  }
}

TEST_F(BoardTest, FirstStrokeWhileTheCucumberSlidesIn) {
  EXPECT_LT(sprite("cucumber")->getPositionX(), 0);
  expectAt(sprite("arrow"), 520, 490);
  expectAt(sprite("cut_marks4"), 520, 360);
  stroke(520);
  EXPECT_LT(sprite("cucumber")->getPositionX(), 390);
  EXPECT_EQ(cuts(), 1);
}

TEST_F(BoardTest, KnifeMovesOnlyWithTheFingerUntilAHandOver) {
  h.down(300, 600);
  h.frames(2);
  expectAt(sprite("knife"), 760, 468);
  expectAt(sprite("knife_tip"), 20000, 20000);
  h.move(300, 600);
  expectAt(sprite("knife"), 298, 370);
  expectAt(sprite("knife_tip"), 298, 610);
  h.up(300, 600);
  h.frames(30);
  expectAt(sprite("knife"), 298, 370);

  playUntil(7);  // the cucumber's last stroke hands over to the tomato
  expectAt(sprite("knife"), 760, 468);
}

TEST_F(BoardTest, LeavingMidItemAndComingBackStartsOver) {
  struct Case {
    const char* name;
    bool back_key;
  };
  for (const Case c : {Case{"home button", false}, Case{"back key", true}}) {
    SCOPED_TRACE(c.name);
    // Deep enough that every bounce holder was filled during the visit.
    playUntil(9);
    ASSERT_EQ(text(), "slice the tomato");
    if (c.back_key) {
      h.back();
    } else {
      h.tap(52, 945);
    }
    h.frames(2);
    ASSERT_EQ(board(), nullptr);
    h.clearLines();
    h.down(575, 302);  // the menu's start sign
    h.up(575, 302);
    h.frames(1);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(text(), "Slice the cucumber ");
    for (const char* item : {"tomato", "onion", "cheese"}) expectAt(sprite(item), -500, 484);
    EXPECT_FLOAT_EQ(sprite("cucumber")->getPositionY(), 484);
    EXPECT_LT(sprite("cucumber")->getPositionX(), -400);
    expectAt(sprite("arrow"), 520, 490);
    // The earlier visit's bounces are still held; the new ones replace them safely.
    for (size_t i = 0; i < 3; ++i) {
      stroke(allCuts()[i].x);
      h.frames(1);
      EXPECT_EQ(sprite("arrow")->getNumberOfRunningActions(), 1);
    }
    EXPECT_EQ(cuts(), 3);
    EXPECT_EQ(picture("cucumber"), "kakdi4.png");
    h.frames(1);
    // The next round of the loop starts from a fresh board as well.
    openBoard();
    h.clearLines();
  }
}

// The back key while step 2 slides in over the board: both scenes are on the stage, yet one
// key opens one menu, with one analytics hit and one start of the music.
TEST_F(BoardTest, BackKeyDuringTheExitOpensOneMenu) {
  playUntil(allCuts().size());
  h.frames(30);  // half way through the 1 s move-in
  ASSERT_NE(dynamic_cast<engine::TransitionMoveIn*>(engine::Director::instance().getRunningScene()),
            nullptr);
  const int from = mark();
  h.back();
  h.frames(90);
  EXPECT_EQ(layerType(), "HelloWorld");
  int menus = 0, hits = 0, music = 0;
  for (size_t i = static_cast<size_t>(from); i < h.lines().size(); ++i) {
    const std::string& line = h.lines()[i];
    menus += line == "scene: HelloWorld";
    hits += line.rfind("http: GET ", 0) == 0 && line.find("&cd=Helloworld&") != std::string::npos;
    music += line.rfind("audio: music play ", 0) == 0;
  }
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(music, 1);
  EXPECT_FALSE(anyAfter("scene: burgerscene2", from));
}

// A texture that no sprite holds is dropped by every completion, hand-over and exit before
// the next picture comes; the picture replaced in the same call stays cached until the next.
TEST_F(BoardTest, MilestonesDropUnusedTexturesFirst) {
  struct Case {
    const char* milestone;
    size_t stroke;          // index of the stroke that reaches it
    const char* replaced;   // the picture that stroke replaces
    bool replaced_dropped;  // a hand-over or exit drops it once more after the change
  };
  const Case cases[] = {
      {"completion", 0, "kakdi1.png", false},
      {"hand-over", 6, "kakdi7.png", true},
      {"completion", 7, "tomato1.png", false},
      {"exit", 26, "cheese9.png", true},
  };
  auto& cache = engine::TextureCache::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.milestone) + " " + std::to_string(c.stroke));
    playUntil(c.stroke);
    cache.addImage("MainBg.png");  // held by nothing
    stroke(allCuts()[c.stroke].x);
    EXPECT_EQ(cache.textureForKey("MainBg.png"), nullptr);
    EXPECT_EQ(cache.textureForKey(c.replaced) == nullptr, c.replaced_dropped);
    h.frames(1);
  }
}

// The generated pictures of an item share one size, so a sprite that took each new picture's
// own size would go unnoticed; this asset folder gives the cucumber a second picture of
// another size.
std::string assetsWithOddSecondCucumber() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "burgerscene1_odd_assets";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const fs::directory_entry& e : fs::directory_iterator(ORVANE_ASSET_DIR))
    fs::create_symlink(e.path(), dir / e.path().filename());
  fs::remove(dir / "kakdi2.png");
  fs::copy_file(fs::path(ORVANE_ASSET_DIR) / "tomato1.png", dir / "kakdi2.png");
  return dir.string();
}

class OddPictureTest : public BoardTest {
 protected:
  OddPictureTest() : BoardTest(assetsWithOddSecondCucumber()) {}
};

TEST_F(OddPictureTest, ItemKeepsItsFirstPicturesSize) {
  const engine::Size first = sprite("cucumber")->getContentSize();
  const engine::Size odd = engine::TextureCache::instance().addImage("kakdi2.png")->contentSize();
  ASSERT_NE(first, odd);
  stroke(520);
  EXPECT_EQ(picture("cucumber"), "kakdi2.png");
  EXPECT_EQ(sprite("cucumber")->getContentSize(), first);
}

}  // namespace
