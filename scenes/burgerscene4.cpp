#include "scenes/burgerscene4.h"

#include <span>
#include <string>

#include "app/globals.h"
#include "app/hit_tests.h"
#include "app/scene_rows.h"
#include "engine/core/log.h"
#include "engine/runtime/notification_center.h"

SlidingLayer* slide_items = nullptr;
SlidingLayer* display_burgeritems = nullptr;
SlidingLayer* slide_display_decoration = nullptr;
engine::RenderTexture* rendertex = nullptr;
engine::Image img;

namespace {

using B = burgerscene4;
using Decor = engine::Sprite* burgerscene4::*;
using Flag = int burgerscene4::*;

constexpr Place kStripOpen{0, 60};
constexpr Place kDecorationStripOpen{0, 190};
constexpr Place kBarUnderStrip{383, 850};
constexpr Place kCloseMark{737, 770};
// Where a strip waits out of use, far above the screen.
constexpr Place kStripHidden{0, 20000};
// The window every strip moves in, and the room of one button in a strip's width.
constexpr engine::Rect kStripView{0, 815, 768, 920};
constexpr float kButtonRoom = 250;
constexpr float kButtonGap = 85;
constexpr int kStripZ = 30;
constexpr int kBackgrounds = 11;

void setShown(SlidingLayer* strip, bool on) {
  strip->setVisible(on);
  strip->setTouchEnabled(on);
}

}  // namespace

// One row of the decoration choice: what a decoration strip button shows, hides, moves and
// flags.
struct burgerscene4::DecorationChoice {
  int tag;
  Decor shown;  // none when null
  std::vector<Decor> hidden;
  Place spot;  // where `shown` goes
  Flag set;
  std::vector<Flag> cleared;
};

burgerscene4::~burgerscene4() {
  // The globals name the strips and the picture of the scene built last; those of this scene
  // go with it.
  for (SlidingLayer** strip : {&slide_items, &display_burgeritems, &slide_display_decoration})
    if (*strip && (*strip)->getParent() == this) *strip = nullptr;
  if (rendertex && rendertex->getParent() == this) rendertex = nullptr;
  engine::NotificationCenter::instance().removeAllObservers(this);
}

bool burgerscene4::init() {
  if (!engine::Layer::init()) return false;
  beginGameFrame();

  // The ingredient strip's buttons, in the order they are made.
  const ItemRow ingredient_buttons[] = {
      {&bun_item, "bun_item", "burgerbtn.png", call(&B::burger), mean()},
      {&tikki_item, "tikki_item", "tikkibtn.png", call(&B::tikki), mean()},
      {&onion_item, "onion_item", "onionbtn.png", call(&B::onion), mean()},
      {&leaf_item, "leaf_item", "leaf1btn.png", call(&B::leaf), mean()},
      {&tomato_item, "tomato_item", "tomatobtn.png", call(&B::tomato), mean()},
      {&chicken_item, "chicken_item", "chickenbtn.png", call(&B::chicken), mean()},
      {&cheese_item, "cheese_item", "cheesebtn.png", call(&B::cheese), mean()},
      {&kakdi_item, "kakdi_item", "kakdibtn.png", call(&B::kakdi), mean()},
      {&sauce_item, "sauce_item", "btn_ketchup.png", call(&B::sauce), mean()},
  };

  Row background = button(&background_item, &background_menu, "background", "Background.png",
                          call(&B::change_bg), {480, 960}, mean(0.75f), 30);
  background.also = [this](engine::Node*) {
    background_menu->setVisible(true);
    background_menu->setEnabled(true);
  };
  const Row rows[] = {
      sprite(&backdrop, "backdrop", "bg1.png", kScreenCentre),
      homeButton({52, 960}, mean(), 20),
      soundButton({720, 960}, mean(0.75f), 20),
      button(&reset_item, &reset_menu, "reset", "reset_btn.png", call(&B::reset), {170, 960},
             mean(0.75f), 20),
      button(&decoration_item, &decoration_menu, "decoration", "Decoration.png",
             call(&B::decoration), {590, 960}, mean(0.75f), 30),
      button(&done_item, &done_menu, "done", "Done_btn.png", call(&B::done), {270, 960},
             mean(0.75f), 30),
      background,
      sprite(&plate, "plate", "plate.png", {370, 235}),
      sprite(&bun_bottom, "bun_bottom", "burgerdwn.png", {370, 448}),
      sprite(&strip_bar, "strip_bar", "penalhori.png", {383, 870}, mean(1, 0.65f)),
      sprite(&second_bar, "second_bar", "penalhori.png", kPark, mean(1, 0.65f)),
      sprite(&close_button, "close_button", "close_btn.png", kPark, mean(0.7f)),
      sprite(&bun_top, "bun_top", "burger1.png", kPark, factors(), kShown, 2),
      step("ingredient strip buttons", [&] { buildItems(ingredient_buttons); }),
      sprite(&sauce_bottle, "sauce_bottle", "sauce1.png", kPark, factors(), kShown, 2),
      sprite(&decor1, "decor1", "decorate1.png", kPark, mean(0.7f)),
      sprite(&decor2, "decor2", "decorate2.png", kPark, mean(0.7f)),
      sprite(&decor3, "decor3", "decorate3.png", kPark, mean(0.6f)),
      sprite(&decor4, "decor4", "decorate4.png", kPark, mean(0.7f)),
      sprite(&decor5, "decor5", "decorate5.png", kPark, mean(0.7f)),
      sprite(&decor6, "decor6", "decorate6.png", kPark, mean(0.7f)),
      sprite(&decor7, "decor7", "decorate7.png", kPark, mean(0.6f)),
      blended(sprite(&bite, "bite", "bite.png", {100000, 100000, true}, mean(0.5f)),
              {engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA}),
      instructionLine(kInstruction, 40, {380, 500}, 300),
  };
  const std::span<const Row> table(rows);
  build(table.first(14));

  buildNumberedItems(bun_choice_items, "bun_choice_items", "burgerbtn%d.png", 1,
                     call(&B::change_burger), [](int) { return factors(); });
  buildNumberedItems(decoration_choice_items, "decoration_choice_items", "decorate%d.png", 0,
                     call(&B::chnge_decorate_items),
                     [](int number) { return number == 0 ? mean(0.2f) : mean(0.3f); });
  const StripRow strips[] = {
      {.strip = &slide_items,
       .name = "slide_items",
       .panel = &items_panel,
       .panel_name = "items_panel",
       .buttons = {tikki_item, kakdi_item, tomato_item, onion_item, cheese_item, leaf_item,
                   chicken_item, sauce_item, bun_item},
       .sized_by = cheese_item,
       .size = {kButtonRoom * 9, 890},
       .view = kStripView,
       .gap = kButtonGap,
       .at = kStripOpen,
       .tag = 1100,
       .z = kStripZ},
      {.strip = &display_burgeritems,
       .name = "display_burgeritems",
       .panel = &bun_panel,
       .panel_name = "bun_panel",
       .buttons = {bun_choice_items.begin(), bun_choice_items.end()},
       .sized_by = bun_choice_items[0],
       .size = {kButtonRoom * 7, 890},
       .view = kStripView,
       .gap = kButtonGap,
       .at = kStripHidden,
       .z = kStripZ},
      {.strip = &slide_display_decoration,
       .name = "slide_display_decoration",
       .panel = &decoration_panel,
       .panel_name = "decoration_panel",
       .buttons = {decoration_choice_items.begin(), decoration_choice_items.end()},
       .sized_by = decoration_choice_items[1],
       .size = {kButtonRoom * 8, 910},
       .view = kStripView,
       .gap = kButtonGap,
       .at = kStripHidden,
       .z = kStripZ},
  };
  for (const StripRow& strip : strips) buildStrip(strip);

  build(table.subspan(14));
  endGameFrame("BurgerScene4");
  return true;
}

void burgerscene4::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  touch_point = screenPoint(touches);
  logTouch(touch_point);
  if (eating == 1) takeBite();
  if (close_button->isVisible() && hits(close_button, touch_point)) close();
}

void burgerscene4::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  drag_point = screenPoint(touches);
  if (sauce_armed == 1) carrySauce();
}

void burgerscene4::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
  touch_point = screenPoint(touches);
  logTouch(touch_point);
  if (eating == 1) drawtexture();
  if (sauce_armed == 1) pourSauce();
}

void burgerscene4::burger() {
  instruction->setVisible(false);
  if (temp == 1) {
    setShown(display_burgeritems, true);
    place(display_burgeritems, kStripOpen);
    park(strip_bar);
    setShown(slide_items, false);
    place(close_button, kCloseMark);
    place(second_bar, kBarUnderStrip);
  }
  engine::log("in burger");
}

void burgerscene4::decoration() {
  setShown(slide_items, false);
  setShown(display_burgeritems, false);
  setShown(slide_display_decoration, true);
  place(close_button, kCloseMark);
  close_button->setVisible(true);
  place(slide_display_decoration, kDecorationStripOpen);
}

// The close mark: back to the ingredient strip, wherever it was left.
void burgerscene4::close() {
  park(close_button);
  setShown(display_burgeritems, false);
  place(strip_bar, kBarUnderStrip);
  setShown(slide_items, true);
  setShown(slide_display_decoration, false);
}

void burgerscene4::chnge_decorate_items(engine::Node* sender) {
  if (temp != 1 || !sender) return;
  static const DecorationChoice kChoices[] = {
      {0,
       nullptr,
       {&B::decor1, &B::decor2, &B::decor3, &B::decor4, &B::decor5, &B::decor6, &B::decor7},
       {},
       &B::no_decoration,
       {&B::decor1_on, &B::decor2_on, &B::decor3_on, &B::decor4_on, &B::decor5_on, &B::decor6_on,
        &B::decor7_on}},
      {1,
       &B::decor1,
       {&B::decor2, &B::decor5},
       kLeftSpot,
       &B::decor1_on,
       {&B::decor2_on, &B::decor5_on}},
      {2,
       &B::decor2,
       {&B::decor1, &B::decor5},
       kLeftSpot,
       &B::decor2_on,
       {&B::decor1_on, &B::decor5_on}},
      {5,
       &B::decor5,
       {&B::decor1, &B::decor2},
       kLeftSpot,
       &B::decor5_on,
       {&B::decor1_on, &B::decor2_on}},
      {3,
       &B::decor3,
       {&B::decor4, &B::decor6, &B::decor7},
       kRightSpot,
       &B::decor3_on,
       {&B::decor4_on, &B::decor6_on, &B::decor7_on}},
      {4,
       &B::decor4,
       {&B::decor3, &B::decor6, &B::decor7},
       kRightSpot,
       &B::decor4_on,
       {&B::decor3_on, &B::decor6_on, &B::decor7_on}},
      {6,
       &B::decor6,
       {&B::decor3, &B::decor4, &B::decor7},
       kRightSpot,
       &B::decor6_on,
       {&B::decor3_on, &B::decor4_on, &B::decor7_on}},
      {7,
       &B::decor7,
       {&B::decor3, &B::decor4, &B::decor6},
       kRightSpot,
       &B::decor7_on,
       {&B::decor3_on, &B::decor4_on, &B::decor6_on}},
  };
  for (const DecorationChoice& choice : kChoices) {
    if (choice.tag != sender->getTag()) continue;
    if (choice.shown) (this->*choice.shown)->setVisible(true);
    for (Decor d : choice.hidden) (this->*d)->setVisible(false);
    if (choice.shown) place(this->*choice.shown, choice.spot);
    this->*choice.set = 1;
    for (Flag f : choice.cleared) this->*f = 0;
    return;
  }
}

void burgerscene4::change_bg() {
  if (bg_counter > kBackgrounds) {
    bg_counter = 1;
    return;
  }
  setPicture(backdrop, "bg" + std::to_string(bg_counter) + ".png");
  ++bg_counter;
}
