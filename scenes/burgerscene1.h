#pragma once

#include <array>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/sprite.h"
#include "kit/game_scene.h"
#include "kit/scene_class.h"

// The bounces of the arrow, kept across strokes so that each can be stopped through the
// holder that started it. They outlive the scene; what an earlier visit left in them is a
// stopped action, and stopping it again does nothing.
extern engine::RefPtr<engine::Action> rp_frver;
extern engine::RefPtr<engine::Action> rp_frver_1;
extern engine::RefPtr<engine::Action> rp_frver_2;

// Step 1, the cutting board: a cucumber, a tomato, an onion and a slice of cheese are cut one
// after the other by dragging the knife down across the cut line that the arrow shows. The
// line is four hidden marks; a probe just above the finger (`knife_tip`) must cross them from
// the top. All progress lives in the plain counters below (stroke code 100·n for stroke n,
// progress value f..f+4 within it), so the touch handlers test them in a fixed order.
class burgerscene1 : public SceneClass<burgerscene1, GameScene> {
 public:
  bool init() override;

  // Touch down only records and logs the point; moves drag the knife and cross marks; the
  // touch up completes a stroke whose four marks were crossed.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

  // Completes the stroke of the item whose progress value stands at a stroke's end: sound,
  // next picture, and the cut line moves left, or after its last stroke the item leaves.
  void checkpointflag();

 private:
  struct Item;
  static const std::array<Item, 4>& items();

  int firstValue(const Item& item, int stroke) const;
  int endStroke(const Item& item, int value) const;
  void advance(const Item& item);
  void completeStroke(const Item& item);
  void handOver(const Item& finished, const Item& next);
  void leave();
  void startBounceAt(engine::RefPtr<engine::Action>& holder, float x);
  void moveCutMarks(float x);
  void moveCutMarksTo(Place p);

  engine::Sprite* background = nullptr;
  engine::Sprite* cutting_board = nullptr;
  engine::Sprite* knife = nullptr;
  engine::Sprite* knife_tip = nullptr;
  engine::Sprite* cucumber = nullptr;
  engine::Sprite* tomato = nullptr;
  engine::Sprite* onion = nullptr;
  engine::Sprite* cheese = nullptr;
  std::array<engine::Sprite*, 4> cut_marks{};  // 1 to 4 from the top

  int cucumber_progress = 0, tomato_progress = 0, onion_progress = 0, cheese_progress = 0;
  int cucumber_stroke = 0, tomato_stroke = 0, onion_stroke = 0, cheese_stroke = 0;
};
