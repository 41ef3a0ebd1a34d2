#pragma once

// Strips on a stage: a standard layer "S" standing for the scene (it writes what reaches it
// into `journal`), strips and panels of 100 x 100 buttons that write "<name><index> temp=<n>"
// into `pressed` when their call-back runs, and `temp` back at 1 before each test.

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/menu_item.h"
#include "globals/globals.h"
#include "tests/unit/scene/probe_layer.h"
#include "tests/unit/scene/stage_fixture.h"
#include "widgets/MenuPanel.h"
#include "widgets/SlidingLayer.h"

namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace engine::testing {

class StripTest : public StageTest {
 public:
  static constexpr int kButton = 100;
  static constexpr float kGap = 85;

  void SetUp() override {
    resetGlobals();
    scene = ProbeLayer::standard("S", &journal);
    runLayer(scene);
  }
  void TearDown() override { resetGlobals(); }

  // A row of `n` buttons named `name`0 .. `name`n-1, laid out as the game lays its strips
  // out: content n buttons wide, one row with a gap of 85.
  MenuPanel* panel(const std::string& name, int n) {
    std::vector<MenuItem*> items;
    const std::string pic = picture("button.png", kButton, kButton);
    for (int i = 0; i < n; ++i) {
      const std::string id = name + std::to_string(i);
      items.push_back(ImageMenuItem::create(pic, pic, [this, id](Node*) {
        pressed.push_back(id + " temp=" + std::to_string(temp));
        journal.push_back("pressed " + id);
      }));
    }
    MenuPanel* p = MenuPanel::createWithArray(items);
    p->setContentSize(Size(n * kButton, kButton));
    p->alignItemsHorizontallyWithPadding(kGap);
    return p;
  }

  // A horizontal strip `width` x `height` over the window (0, 815, 768, 920), holding a row
  // of `n` buttons centred in it, added to the scene at z-order 30 at `at`.
  SlidingLayer* strip(const std::string& name, float width, float height, int n, Vec2 at) {
    SlidingLayer* s = SlidingLayer::create(SlideHorizontal, Size(width, height),
                                           Rect(0, 815, 768, 920), Color4B{0, 0, 0, 0});
    MenuPanel* p = panel(name, n);
    s->addChildWithSize(p, p->getContentSize(), AlignCenter);
    s->setPosition(at);
    scene->addChild(s, 30);
    return s;
  }

  // The centre of a strip's button on the screen.
  static Vec2 buttonCentre(const SlidingLayer* s, int index) {
    const Node* p = s->getChildByTag(0);
    const Node* item = p->getChildren().at(static_cast<size_t>(index));
    return item->convertToWorldSpace(Vec2(kButton / 2, kButton / 2));
  }

  // A finger down at `from`, moved by each step in turn with `frames_between` frames after
  // each move, and lifted where the last move left it.
  void drag(Vec2 from, const std::vector<Vec2>& steps, int frames_between = 1) {
    touch(TouchPhase::Began, from.x, from.y);
    Vec2 at = from;
    for (Vec2 step : steps) {
      at = at + step;
      touch(TouchPhase::Moved, at.x, at.y);
      frames(frames_between);
    }
    touch(TouchPhase::Ended, at.x, at.y);
  }

  ProbeLayer* scene = nullptr;
  ProbeLayer::Journal journal;
  std::vector<std::string> pressed;
};

}  // namespace engine::testing
