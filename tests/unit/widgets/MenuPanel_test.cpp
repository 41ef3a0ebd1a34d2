/*
 * Sends touches through a scene and checks who receives them, and in what order, when a
 * MenuPanel's button lies under the finger. Button callbacks append to `journal`, which also holds
 * the "S ..." lines of the layer behind, so one list shows the order of both. A plain Menu serves
 * as the contrast: with it the layer's lines are missing. The other tests cover an empty panel,
 * how a list of items ends, and a panel nested in a SlidingLayer.
 */
#include "widgets/MenuPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/menu.h"
#include "tests/unit/widgets/strip_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PanelTest = StripTest;

TEST_F(PanelTest, TapOnAPanelButtonWorksLikeAPlainMenusButTheLayerBehindSeesTheTouch) {
  const std::string pic = picture("b.png", 100, 100);
  auto button = [&](const std::string& name) {
    return ImageMenuItem::create(pic, pic, [this, name](Node*) { journal.push_back(name); });
  };
  Menu* plain = Menu::create(button("plain"));
  plain->setPosition(200, 300);
  scene->addChild(plain);
  MenuPanel* shared = MenuPanel::create(button("panel"));
  shared->setPosition(500, 300);
  scene->addChild(shared);

  struct Case {
    const char* name;
    Vec2 down, up;
    std::vector<std::string> journal;
  };
  // The pictures are 100 by 100, so a release 10 units to the side is still on the button, while
  // (500, 400) is 100 units from the centre (500, 300) and off it.
  const Case cases[] = {
      {"plain menu: it keeps the touch", {200, 300}, {210, 300}, {"plain"}},
      {"panel: the layer sees it too, after the button",
       {500, 300},
       {510, 300},
       {"S began 0", "S moved 0", "panel", "S ended 0"}},
      {"panel, lifted off the button",
       {500, 300},
       {500, 400},
       {"S began 0", "S moved 0", "S ended 0"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    touch(TouchPhase::Began, c.down.x, c.down.y);
    touch(TouchPhase::Moved, c.up.x, c.up.y);
    touch(TouchPhase::Ended, c.up.x, c.up.y);
    EXPECT_EQ(journal, c.journal) << c.name;
  }
}

TEST_F(PanelTest, AnEmptyPanelNeverActivatesAnything) {
  MenuPanel* empty = MenuPanel::create();
  ASSERT_NE(empty, nullptr);
  EXPECT_THAT(empty->getChildren(), IsEmpty());
  empty->setPosition(384, 512);
  scene->addChild(empty);
  tap(384, 512);
  tap(0, 0);
  EXPECT_THAT(journal, ElementsAre("S began 0", "S ended 0", "S began 0", "S ended 0"));
}

TEST_F(PanelTest, ItemsEndAtTheFirstNull) {
  const std::string pic = picture("b.png", 10, 10);
  ImageMenuItem* a = ImageMenuItem::create(pic, pic, nullptr);
  ImageMenuItem* b = ImageMenuItem::create(pic, pic, nullptr);
  EXPECT_EQ(MenuPanel::create(a, b)->getChildren().size(), 2u);
  ImageMenuItem* c = ImageMenuItem::create(pic, pic, nullptr);
  ImageMenuItem* d = ImageMenuItem::create(pic, pic, nullptr);
  MenuPanel* p = MenuPanel::create(c, nullptr, d);
  ASSERT_EQ(p->getChildren().size(), 1u);
  EXPECT_EQ(p->getChildren().front(), c);
  // The array form does not stop at a null: with the null in front one child still gets in,
  // whereas the argument list above drops what follows it.
  EXPECT_EQ(MenuPanel::createWithArray({nullptr, d})->getChildren().size(), 1u);
}

TEST_F(PanelTest, InsideAStripTheStripSeesEachTouchFirstAndTheLayerLast) {
  SlidingLayer* s = strip("item", 2250, 890, 9, Vec2(0, 60));
  auto* item = static_cast<MenuItem*>(s->getChildByTag(0)->getChildren().at(1));
  // Stays true until the callback runs, so the last check also fails if the button is never
  // pressed.
  bool dragging_at_press = true;
  item->setCallback([&](Node*) {
    dragging_at_press = s->isDragging();
    journal.push_back("pressed temp=" + std::to_string(temp));
  });
  const Vec2 at = buttonCentre(s, 1);
  touch(TouchPhase::Began, at.x, at.y);
  touch(TouchPhase::Moved, at.x + 5, at.y);
  touch(TouchPhase::Ended, at.x + 5, at.y);
  EXPECT_THAT(journal, ElementsAre("S began 0", "S moved 0", "pressed temp=2", "S ended 0"));
  EXPECT_FALSE(dragging_at_press) << "the strip's end ran before the button's";
}

}  // namespace
}  // namespace engine::testing
