#include "scenes/burgerscene1.h"

#include <string>

#include "engine/action/move_to.h"
#include "engine/scene/label.h"
#include "kit/effects.h"
#include "kit/hit_tests.h"
#include "kit/scene_flow.h"
#include "kit/scene_rows.h"

engine::RefPtr<engine::Action> rp_frver;
engine::RefPtr<engine::Action> rp_frver_1;
engine::RefPtr<engine::Action> rp_frver_2;

namespace {

using Holder = engine::RefPtr<engine::Action>;

// Which holders a completed stroke stops, and which one keeps the bounce of the next line.
struct Relay {
  std::vector<Holder*> stopped;
  Holder* held;
};

constexpr const char* kCutSound = "cut_wid knief on board.mp3";
constexpr const char* kMarkPictures[4] = {"1_1.png", "2_2.png", "3_3.png", "4_4.png"};
constexpr float kMarkHeights[4] = {615, 520, 450, 360};
constexpr Place kOffBoard{2000, 550};  // where finished things slide off to the right
constexpr Place kKnifeRest{760, 468};
constexpr Place kItemWaits{-500, 484};  // left of the board, until the item's turn
constexpr Place kItemOnBoard{390, 484};
constexpr float kArrowTop = 490, kArrowBottom = 480;

}  // namespace

// One item's rules: its counters, pictures, cut lines and how its strokes are recognised.
struct burgerscene1::Item {
  engine::Sprite* burgerscene1::*sprite;
  int burgerscene1::*progress;
  int burgerscene1::*stroke;
  Line text;                   // the instruction while the item is on the board
  const char* picture;         // picture n is picture + n + ".png"
  std::vector<float> cut_x;    // the cut line of each stroke
  int first_value;             // the progress value at the start of stroke 1
  bool passes_several;         // one move may pass several marks
  int first_marked_stroke;     // from this stroke on, crossing a mark changes its picture
  Place marks_parked;          // where the marks wait after the last stroke
  Relay (*relay)(int stroke);  // the bounce holders of a completed stroke (not the last)
};

const std::array<burgerscene1::Item, 4>& burgerscene1::items() {
  using B = burgerscene1;
  static const std::array<Item, 4> all = {{
      {.sprite = &B::cucumber,
       .progress = &B::cucumber_progress,
       .stroke = &B::cucumber_stroke,
       .text = "Slice the cucumber ",
       .picture = "kakdi",
       .cut_x = {520, 490, 455, 380, 320, 270, 210},
       .first_value = 1,
       .passes_several = true,
       .first_marked_stroke = 2,
       .marks_parked = {2000, 2000, true},
       .relay =
           [](int n) {
             if (n == 1) return Relay{{&rp_frver}, &rp_frver_1};
             if (n == 2) return Relay{{&rp_frver_1}, &rp_frver_2};
             return Relay{{&rp_frver_2}, &rp_frver_2};
           }},
      {.sprite = &B::tomato,
       .progress = &B::tomato_progress,
       .stroke = &B::tomato_stroke,
       .text = "slice the tomato",
       .picture = "tomato",
       .cut_x = {450, 410, 380, 340, 290},
       .first_value = 10,
       .passes_several = true,
       .first_marked_stroke = 2,
       .marks_parked = kPark,
       .relay =
           [](int) {
             return Relay{{&rp_frver}, &rp_frver};
           }},
      {.sprite = &B::onion,
       .progress = &B::onion_progress,
       .stroke = &B::onion_stroke,
       .text = "slice the onion",
       .picture = "onion",
       .cut_x = {450, 415, 395, 345, 300, 250},
       .first_value = 10,
       .passes_several = false,
       .first_marked_stroke = 2,
       .marks_parked = kPark,
       .relay =
           [](int) {
             return Relay{{&rp_frver, &rp_frver_1, &rp_frver_2}, &rp_frver};
           }},
      {.sprite = &B::cheese,
       .progress = &B::cheese_progress,
       .stroke = &B::cheese_stroke,
       .text = "slice the cheese",
       .picture = "cheese",
       .cut_x = {460, 435, 405, 375, 340, 295, 260, 220, 140},
       .first_value = 10,
       .passes_several = false,
       .first_marked_stroke = 3,
       .marks_parked = kPark,
       .relay =
           [](int) {
             return Relay{{&rp_frver}, &rp_frver};
           }},
  }};
  return all;
}

bool burgerscene1::init() {
  if (!engine::Layer::init()) return false;
  constexpr bool kTouchesOn = true, kFullScreenAd = true;
  beginGameFrame(kTouchesOn, kFullScreenAd);

  const Item& first = items()[0];
  this->*first.stroke = 100;
  this->*first.progress = first.first_value;

  const float x = first.cut_x[0];
  const Row rows[] = {
      sprite(&background, "background", "scene_3.png", kScreenCentre),
      sprite(&cutting_board, "cutting_board", "cuttingboard.png", {380, 490}),
      sprite(&knife, "knife", "knief.png", kKnifeRest, mean(), kShown, 10),
      sprite(&cucumber, "cucumber", "kakdi1.png", kItemWaits, mean()),
      sprite(&tomato, "tomato", "tomato1.png", kItemWaits, mean()),
      sprite(&onion, "onion", "onion1.png", kItemWaits, mean()),
      sprite(&cheese, "cheese", "cheese1.png", kItemWaits, mean()),
      sprite(&arrow, "arrow", "finalarrow.png", {x, kArrowTop}),
      sprite(&cut_marks[0], "cut_marks1", "pimpls.png", {x, kMarkHeights[0]}, mean(), kHidden),
      sprite(&cut_marks[1], "cut_marks2", "pimpls.png", {x, kMarkHeights[1]}, mean(), kHidden),
      sprite(&cut_marks[2], "cut_marks3", "pimpls.png", {x, kMarkHeights[2]}, mean(), kHidden),
      sprite(&cut_marks[3], "cut_marks4", "pimpls.png", {x, kMarkHeights[3]}, mean(), kHidden),
      sprite(&knife_tip, "knife_tip", "Icon-Small.png", kPark, mean(), kHidden),
      instructionLine(first.text, 60, {408, 890}, 25),
      homeButton({52, 945}, mean()),
      soundButton({720, 945}, mean()),
  };
  build(rows);
  cucumber->runAction(engine::MoveTo::create(0.5f, at(kItemOnBoard)));
  startBounceAt(rp_frver, x);

  endGameFrame("Orvane_Scene1");
  return true;
}

void burgerscene1::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  touch_point = screenPoint(touches);
  logTouch(touch_point);
}

void burgerscene1::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  // The point is used as a layer position unchanged, also while the view scale shrinks the
  // layer: the knife then stands off the finger, as on the phones.
  drag_point = screenPoint(touches);
  knife->setPosition(drag_point.x - 2 * sx, drag_point.y - 230 * sy);
  knife_tip->setPosition(drag_point.x - 2 * sx, drag_point.y + 10 * sy);
  for (const Item& item : items()) advance(item);
}

void burgerscene1::onTouchesEnded(const std::vector<engine::Touch*>&) {
  const auto& all = items();
  for (size_t i = 0; i < all.size(); ++i) {
    const Item& item = all[i];
    const int n = endStroke(item, this->*item.progress);
    if (n == 0) continue;
    checkpointflag();
    if (n != static_cast<int>(item.cut_x.size())) continue;
    if (i + 1 < all.size()) {
      handOver(item, all[i + 1]);
    } else {
      leave();
    }
  }
}

void burgerscene1::checkpointflag() {
  dropUnusedTextures();
  for (const Item& item : items()) {
    if (endStroke(item, this->*item.progress) != 0) completeStroke(item);
  }
}

int burgerscene1::firstValue(const Item& item, int stroke) const {
  return stroke == 1 ? item.first_value : 10 * stroke;
}

// The stroke (1, 2, ...) whose end value `value` is, or 0.
int burgerscene1::endStroke(const Item& item, int value) const {
  for (int n = 1; n <= static_cast<int>(item.cut_x.size()); ++n) {
    if (value == firstValue(item, n) + 4) return n;
  }
  return 0;
}

// Tests the knife tip against the mark that is due; the cucumber and the tomato go on with
// the next mark in the same move, the onion and the cheese stop after one.
void burgerscene1::advance(const Item& item) {
  const int code = this->*item.stroke;
  const int n = code / 100;
  if (code % 100 != 0 || n < 1 || n > static_cast<int>(item.cut_x.size())) return;
  int& value = this->*item.progress;
  const int f = firstValue(item, n);
  while (value >= f && value <= f + 3) {
    engine::Sprite* mark = cut_marks[value - f];
    if (!overlaps(knife_tip, mark)) return;
    if (n >= item.first_marked_stroke) setPicture(mark, kMarkPictures[value - f]);
    ++value;
    if (!item.passes_several) return;
  }
}

void burgerscene1::completeStroke(const Item& item) {
  const int n = endStroke(item, this->*item.progress);
  playEffect(kCutSound, Loop::Once);
  engine::Sprite* sprite = this->*item.sprite;
  setPicture(sprite, item.picture + std::to_string(n + 1) + ".png");
  if (n == static_cast<int>(item.cut_x.size())) {
    // The arrow bounces on until the hand-over or the exit in the same touch up.
    moveCutMarksTo(item.marks_parked);
    sprite->runAction(engine::MoveTo::create(1.0f, at(kOffBoard)));
    return;
  }
  const Relay relay = item.relay(n);
  for (Holder* h : relay.stopped) stopBounce(*h);
  const float x = item.cut_x[n];
  startBounceAt(*relay.held, x);
  moveCutMarks(x);
  this->*item.progress = firstValue(item, n + 1);
  this->*item.stroke = 100 * (n + 1);
}

void burgerscene1::handOver(const Item& finished, const Item& next) {
  dropUnusedTextures();
  this->*finished.progress = 0;
  this->*finished.stroke = 0;
  place(knife, kKnifeRest);
  instruct(next.text);
  engine::Sprite* sprite = this->*next.sprite;
  place(sprite, kItemWaits);
  sprite->runAction(engine::MoveTo::create(0.5f, at(kItemOnBoard)));
  stopBounce(rp_frver);
  stopBounce(rp_frver_1);
  stopBounce(rp_frver_2);
  const float x = next.cut_x[0];
  startBounceAt(rp_frver, x);
  this->*next.stroke = 100;
  this->*next.progress = firstValue(next, 1);
  moveCutMarks(x);
}

// After the cheese: the knife and the board slide off while step 2 moves in. The cheese keeps
// its stroke code, so with its progress at 0 nothing can be sliced any more.
void burgerscene1::leave() {
  dropUnusedTextures();
  knife->runAction(engine::MoveTo::create(1.0f, at(kOffBoard)));
  this->*items().back().progress = 0;
  cutting_board->runAction(engine::MoveTo::create(1.0f, at(kOffBoard)));
  moveOnFrom(1);
}

void burgerscene1::startBounceAt(Holder& holder, float x) {
  bounce(holder, {x, kArrowTop}, {x, kArrowTop}, {x, kArrowBottom});
}

void burgerscene1::moveCutMarks(float x) {
  for (size_t k = 0; k < cut_marks.size(); ++k) place(cut_marks[k], {x, kMarkHeights[k]});
}

void burgerscene1::moveCutMarksTo(Place p) {
  for (engine::Sprite* mark : cut_marks) place(mark, p);
}
