#include "scenes/burgerscene4.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "bridge/demoClass.h"
#include "engine/assets/file_system.h"
#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/runtime/notification_center.h"
#include "globals/globals.h"
#include "kit/effects.h"
#include "kit/hit_tests.h"
#include "kit/refusal.h"
#include "kit/saved_files.h"
#include "kit/scene_flow.h"
#include "kit/scene_rows.h"

SlidingLayer* slide_items = nullptr;
SlidingLayer* display_burgeritems = nullptr;
SlidingLayer* slide_display_decoration = nullptr;
engine::RenderTexture* rendertex = nullptr;
engine::Image img;

namespace {

using B = burgerscene4;
using Decor = engine::Sprite* burgerscene4::*;
using Flag = int burgerscene4::*;

// The strips and the controls.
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

// The stack.
constexpr Line kShortRefusal = " You can't put any items now!";
constexpr Line kLongRefusal =
    "You can't put any items now, please put a burger bun on it to get your burger ready!";
constexpr int kLevels = 12;  // layers the stack has room for
constexpr float kLayerStep = 30;
constexpr Place kLidOnFullStack{370, 710};

// Per level 1 to 12: where a sauce layer lands and where the bottle pours it from (x 350 and
// 300). The layer climbs by 20 only from level 4 to 5.
struct SauceHeight {
  float layer, bottle;
};
constexpr SauceHeight kSauceHeights[kLevels] = {
    {280, 460}, {310, 490}, {340, 520}, {370, 550}, {390, 580}, {420, 610},
    {450, 640}, {480, 670}, {510, 700}, {540, 730}, {570, 760}, {600, 790},
};
constexpr float kSauceX = 350, kBottleX = 300;

// The eating view.
constexpr const char* kBiteSound = "bitesound.mp3";
// decor5 waits here in the eating view, outside the screen as the park is.
constexpr Place kDecor5Away{2000, 2000, true};

void setShown(SlidingLayer* strip, bool on) {
  strip->setVisible(on);
  strip->setTouchEnabled(on);
}

}  // namespace

// One kind of layer. The sprite is made of `first_picture`; laid at level L it is given
// `picture_at[L - 1]` (none when null) and stands at (x, y_on_empty_bun + 30 (L - 1)), where x
// is `x_on_empty_bun` at level 1.
struct burgerscene4::Kind {
  const char* pieces_name;  // the list's node names, with the entry's index
  int burgerscene4::*count;
  Pieces burgerscene4::*pieces;
  const char* first_picture;
  std::array<const char*, kLevels> picture_at;
  float x, x_on_empty_bun, y_on_empty_bun;
  const char* press_log;  // with the level, at every press taken
  const char* low_log;    // with the level, when laid at level 1 or 2
};

enum KindIndex { kLeaf, kChicken, kCheese, kKakdi, kTomato, kOnion, kTikki };

const std::array<burgerscene4::Kind, 7>& burgerscene4::kinds() {
  constexpr const char* l2 = "leaf2.png";
  constexpr const char* l3 = "leaf3.png";
  constexpr const char* o1 = "onioncut1.png";
  constexpr const char* o2 = "onioncut2.png";
  static const std::array<Kind, 7> all = {{
      {.pieces_name = "leaf_pieces",
       .count = &B::leaf_count,
       .pieces = &B::leaf_pieces,
       .first_picture = "leaf2.png",
       .picture_at = {l3, l2, l3, l2, l3, l2, l3, l2, l3, l2, l3, l2},
       .x = 360,
       .x_on_empty_bun = 360,
       .y_on_empty_bun = 320,
       .press_log = nullptr,
       .low_log = nullptr},
      {.pieces_name = "chicken_pieces",
       .count = &B::chicken_count,
       .pieces = &B::chicken_pieces,
       .first_picture = "chicken.png",
       .picture_at = {},
       .x = 385,
       .x_on_empty_bun = 380,
       .y_on_empty_bun = 310,
       .press_log = nullptr,
       .low_log = nullptr},
      {.pieces_name = "cheese_pieces",
       .count = &B::cheese_count,
       .pieces = &B::cheese_pieces,
       .first_picture = "cheesecut.png",
       .picture_at = {},
       .x = 385,
       .x_on_empty_bun = 385,
       .y_on_empty_bun = 305,
       .press_log = nullptr,
       .low_log = nullptr},
      {.pieces_name = "kakdi_pieces",
       .count = &B::kakdi_count,
       .pieces = &B::kakdi_pieces,
       .first_picture = "kakdicut.png",
       .picture_at = {},
       .x = 340,
       .x_on_empty_bun = 340,
       .y_on_empty_bun = 320,
       .press_log = nullptr,
       .low_log = nullptr},
      {.pieces_name = "tomato_pieces",
       .count = &B::tomato_count,
       .pieces = &B::tomato_pieces,
       .first_picture = "tomatocut3.png",
       .picture_at = {},
       .x = 360,
       .x_on_empty_bun = 360,
       .y_on_empty_bun = 320,
       .press_log = nullptr,
       .low_log = nullptr},
      {.pieces_name = "onion_pieces",
       .count = &B::onion_count,
       .pieces = &B::onion_pieces,
       .first_picture = "onioncut2.png",
       .picture_at = {nullptr, o1, o2, o1, o2, o1, o2, o1, o2, o1, o1, o1},
       .x = 370,
       .x_on_empty_bun = 370,
       .y_on_empty_bun = 340,
       .press_log = nullptr,
       .low_log = "the value of chkturn in onion is=%d"},
      {.pieces_name = "tikki_pieces",
       .count = &B::tikki_count,
       .pieces = &B::tikki_pieces,
       .first_picture = "tikki.png",
       .picture_at = {},
       .x = 370,
       .x_on_empty_bun = 370,
       .y_on_empty_bun = 310,
       .press_log = "the value of check turn in tikki is=%d",
       .low_log = nullptr},
  }};
  return all;
}

// A spot beside the burger and the decorations that take it, one at a time: each with its
// strip button's tag, its sprite, its flag, and its copy in the eating view (the first
// decoration whose flag is set there is shown).
struct burgerscene4::Spot {
  struct Decoration {
    int tag;
    Decor sprite;
    Flag on;
    Decor copy;
  };
  Place at;
  std::vector<Decoration> decorations;
};

const std::array<burgerscene4::Spot, 2>& burgerscene4::spots() {
  static const std::array<Spot, 2> kSpots = {{
      {kLeftSpot,
       {{1, &B::decor1, &B::decor1_on, &B::snap_decor1},
        {2, &B::decor2, &B::decor2_on, &B::snap_decor2},
        {5, &B::decor5, &B::decor5_on, &B::snap_decor5}}},
      {kRightSpot,
       {{4, &B::decor4, &B::decor4_on, &B::snap_decor4},
        {3, &B::decor3, &B::decor3_on, &B::snap_decor3},
        {6, &B::decor6, &B::decor6_on, &B::snap_decor6},
        {7, &B::decor7, &B::decor7_on, &B::snap_decor7}}},
  }};
  return kSpots;
}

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
      step("strips", [this] { buildStrips(); }),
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
  build(rows);
  endGameFrame("BurgerScene4");
  return true;
}

// The buttons of the bun and decoration strips, then the three strips, each holding one row
// of its buttons: the ingredients' open, the others waiting far above the screen.
void burgerscene4::buildStrips() {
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
  instruct(nullptr);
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

// The strip button tagged 0 is the no-decoration choice: every decoration hidden and no flag
// set but `no_decoration`. Any other shows its decoration at its spot, alone there.
void burgerscene4::chnge_decorate_items(engine::Node* sender) {
  if (temp != 1 || !sender) return;
  const int tag = sender->getTag();
  if (tag == 0) {
    hideDecorations();
    no_decoration = 1;
    for (const Spot& spot : spots())
      for (const Spot::Decoration& d : spot.decorations) this->*d.on = 0;
    return;
  }
  for (const Spot& spot : spots()) {
    for (const Spot::Decoration& chosen : spot.decorations) {
      if (chosen.tag != tag) continue;
      (this->*chosen.sprite)->setVisible(true);
      for (const Spot::Decoration& d : spot.decorations)
        if (&d != &chosen) (this->*d.sprite)->setVisible(false);
      place(this->*chosen.sprite, spot.at);
      this->*chosen.on = 1;
      for (const Spot::Decoration& d : spot.decorations)
        if (&d != &chosen) this->*d.on = 0;
      return;
    }
  }
}

void burgerscene4::hideDecorations() {
  for (const Spot& spot : spots())
    for (const Spot::Decoration& d : spot.decorations) (this->*d.sprite)->setVisible(false);
}

void burgerscene4::change_bg() {
  if (bg_counter > kBackgrounds) {
    bg_counter = 1;
    return;
  }
  setPicture(backdrop, "bg" + std::to_string(bg_counter) + ".png");
  ++bg_counter;
}

// The stack on the bun: one layer more per ingredient press, the bun top, and the sauce that is
// armed by its button, carried by a drag and poured by the next touch up.
void burgerscene4::leaf() { lay(kinds()[kLeaf]); }
void burgerscene4::chicken() { lay(kinds()[kChicken]); }
void burgerscene4::cheese() { lay(kinds()[kCheese]); }
void burgerscene4::kakdi() { lay(kinds()[kKakdi]); }
void burgerscene4::tomato() { lay(kinds()[kTomato]); }
void burgerscene4::onion() { lay(kinds()[kOnion]); }
void burgerscene4::tikki() { lay(kinds()[kTikki]); }

// Every press taken makes a sprite in the kind's next free entry; it is laid (and the entry
// used up) only while the stack has room, otherwise it stays parked and the next press of the
// kind makes its sprite in the same entry.
void burgerscene4::lay(const Kind& kind) {
  instruct(nullptr);
  if (temp != 1) return;
  const int level = stack_level;
  if (kind.press_log) engine::log(kind.press_log, level);
  int& count = this->*kind.count;
  engine::Sprite*& piece = (this->*kind.pieces)[static_cast<size_t>(count)];
  const std::string name = kind.pieces_name + std::to_string(count);
  const Row rows[] = {sprite(&piece, name.c_str(), kind.first_picture, kPark)};
  build(rows);

  if (level >= 1 && level <= kLevels) {
    park(bun_top);
    if (const char* picture = kind.picture_at[static_cast<size_t>(level - 1)])
      setPicture(piece, picture);
    const float x = level == 1 ? kind.x_on_empty_bun : kind.x;
    place(piece, {x, kind.y_on_empty_bun + kLayerStep * static_cast<float>(level - 1)});
    if (kind.low_log && level <= 2) engine::log(kind.low_log, level);
    ++count;
    stack_level = level + 1;
  } else {
    refuse();
    if (level == kLevels + 1) stack_level = level + 1;
  }
}

void burgerscene4::refuse() {
  if (bun_top_chosen == 1) {
    showRefusal(kShortRefusal);
    place(bun_top, kLidOnFullStack);
  } else {
    showRefusal(kLongRefusal);
  }
}

void burgerscene4::change_burger(engine::Node* sender) {
  bun_top_chosen = 1;
  if (temp != 1 || !sender) return;
  const int number = sender->getTag();
  const int level = stack_level;
  const float y =
      level <= kLevels + 1 ? 330 + kLayerStep * static_cast<float>(level - 1) : kLidOnFullStack.y;
  place(bun_top, {370, y});
  setPicture(bun_top, "burger" + std::to_string(number) + ".png");
}

void burgerscene4::sauce() {
  instruct(nullptr);
  if (stack_level > kLevels) {
    sauce_armed = 0;
    refuse();
  } else {
    sauce_armed = 1;
  }
}

void burgerscene4::enable(std::initializer_list<engine::ImageMenuItem*> items, bool on) {
  for (engine::ImageMenuItem* item : items) item->setEnabled(on);
}

// A drag while a pour is armed carries the bottle; the ingredient buttons are off meanwhile.
void burgerscene4::carrySauce() {
  if (stack_level == kLevels + 1) {
    showRefusal(kLongRefusal);
    park(sauce_bottle);
  } else if (stack_level > kLevels + 1) {
    if (bun_top_chosen == 1)
      place(bun_top, kLidOnFullStack);
    else
      showRefusal(kLongRefusal);
    park(sauce_bottle);
  }
  sauce_bottle->setPosition(drag_point);
  enable({bun_item, cheese_item, chicken_item, kakdi_item, leaf_item, onion_item, sauce_item},
         false);
  sauce_item->setVisible(false);
  slide_items->setTouchEnabled(false);
  display_burgeritems->setTouchEnabled(false);
}

// The touch up of an armed pour: the bottle goes to the top of the stack and pours, or the
// full stack refuses and the sauce button comes back.
void burgerscene4::pourSauce() {
  sauce_item->setVisible(false);
  sauce_item->setEnabled(false);
  const int level = stack_level;
  if (level >= 1 && level <= kLevels) {
    park(bun_top);
    place(sauce_bottle, {kBottleX, kSauceHeights[level - 1].bottle});
    start_sauceanim();
    sauce_armed = 0;
    return;
  }
  if (level == kLevels + 1) showRefusal(kLongRefusal);
  sauce_armed = 0;
  sauce_item->setEnabled(true);
  sauce_item->setVisible(true);
  park(sauce_bottle);
  if (level > kLevels + 1) refuse();
}

void burgerscene4::start_sauceanim() {
  setTouchEnabled(false);
  bun_item->setEnabled(false);
  slide_items->setTouchEnabled(false);
  enable({tikki_item, kakdi_item, tomato_item, onion_item, cheese_item, leaf_item, chicken_item,
          bun_item},
         false);
  runFrames(sauce_bottle, "sauce%d.png", 1, 19, 0.3f, call(&B::stop_sauceanim));
}

void burgerscene4::stop_sauceanim() {
  enable({tikki_item, kakdi_item, tomato_item, onion_item, cheese_item, leaf_item, chicken_item,
          bun_item},
         true);
  engine::Sprite*& layer = sauce_pieces[static_cast<size_t>(sauce_count)];
  const std::string name = "sauce_pieces" + std::to_string(sauce_count);
  const Row rows[] = {sprite(&layer, name.c_str(), "centersauceimg.png", kPark)};
  build(rows);
  slide_items->setTouchEnabled(true);
  setPicture(sauce_bottle, "sauce1.png");
  // The pour starts only at levels 1 to 12, and nothing can lay a layer while it runs.
  const int level = stack_level;
  if (level >= 1 && level <= kLevels) {
    place(layer, {kSauceX, kSauceHeights[level - 1].layer});
    ++sauce_count;
    park(bun_top);
    stack_level = level + 1;
  }
  setTouchEnabled(true);
  enable({bun_item, cheese_item, chicken_item, kakdi_item, leaf_item, onion_item, sauce_item},
         true);
  sauce_item->setVisible(true);
  slide_items->setTouchEnabled(true);
  park(sauce_bottle);
}

// The done button photographs the burger, saves the picture and turns the scene into the
// eating view: the picture, drawn into `rendertex`, over fresh copies of the background and
// the plate, each bite stamping the picture transparent where it lands. And the reset button.
void burgerscene4::done() {
  eating = 1;
  park(instruction);
  const int width = static_cast<int>(win_size.width), height = static_cast<int>(win_size.height);
  rendertex = engine::RenderTexture::create(width, height);
  rendertex->setName("rendertex");
  rendertex->setPosition(win_size.width / 2, win_size.height / 2);
  rendertex->getSprite()->setBlendFunc(engine::blend::NORMAL);
  addChild(rendertex, 5);

  for (engine::Node* control : std::initializer_list<engine::Node*>{
           home_menu, strip_bar, second_bar, slide_display_decoration, slide_items,
           display_burgeritems, decoration_menu, reset_menu, done_menu, close_button,
           background_menu, sound_menu})
    control->setVisible(false);
  for (engine::Sprite* d : {decor3, decor6, decor2, decor7, decor4, decor1}) park(d);
  place(decor5, kDecor5Away);

  // The picture's own (still empty) display is left out, so that it is not drawn into itself.
  rendertex->setVisible(false);
  rendertex->begin();
  rendertex->drawNode(getParent());
  rendertex->end();
  rendertex->setVisible(true);
  bites.reserve(kMaxKeptBites);
  engine::NotificationCenter::instance().addObserver(
      this, "event_come_to_foreground", [this](engine::RefCounted*) { repaintEdible(); });
  makesprite();
}

void burgerscene4::makesprite() {
  instruct(kInstruction, LineShown::AsItWas);
  dropUnusedTextures();
  // The file utility starts afresh; the game's folders are process settings and stay.
  engine::FileSystem::instance().purgeCachedEntries();
  engine::FileSystem::destroyInstance();

  img = rendertex->newImage();
  const std::string path = engine::FileSystem::instance().writablePath() + kSnapshotFile;
  img.savePng(path, false);
  snapshot = savedPicture();
  snapshot->setName("snapshot");
  place(snapshot, kScreenCentre);
  addChild(snapshot, 3);

  Row background =
      sprite(&snap_background, "snap_background", "bg1.png", kScreenCentre, mean(), kShown, 4);
  background.also = [this](engine::Node*) { snap_background->setTexture(backdrop->getTexture()); };
  const Row rows[] = {
      background,
      step("background log",
           [this] {
             if (bg_counter == 3) engine::log("value of bg tag is=%d", bg_counter);
           }),
      sprite(&snap_plate, "snap_plate", "plate.png", {370, 235}, mean(), kShown, 4),
      sprite(&snap_decor5, "snap_decor5", "decorate5.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor1, "snap_decor1", "decorate1.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor2, "snap_decor2", "decorate2.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor3, "snap_decor3", "decorate3.png", kPark, mean(0.6f), kShown, 5),
      sprite(&snap_decor4, "snap_decor4", "decorate4.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor7, "snap_decor7", "decorate7.png", kPark, mean(0.6f), kShown, 5),
      sprite(&snap_decor6, "snap_decor6", "decorate6.png", kPark, mean(0.7f), kShown, 5),
  };
  build(rows);

  if (no_decoration == 1) {
    hideDecorations();
  } else {
    decorate(spots()[0]);
  }
  decorate(spots()[1]);

  const Row label_row[] = {label(&eat_label, "eat_label", "Tap to eat ", 60, {408, 1090}, 5)};
  build(label_row);
  temp_texture();
}

engine::Sprite* burgerscene4::savedPicture() const {
  // The picture the file holds, made from the pixels it was written from (reading the file
  // again would only decode the same pixels, at the cost of several frames' time): never one
  // of an earlier game, and there even when the file could not be written, which the engine
  // has logged in one line.
  engine::Image saved = img;
  saved.makeOpaque();
  return engine::Sprite::createWithTexture(engine::Texture::createFromImage(saved, kSnapshotFile));
}

void burgerscene4::decorate(const Spot& spot) {
  const auto chosen = std::find_if(spot.decorations.begin(), spot.decorations.end(),
                                   [this](const Spot::Decoration& d) { return this->*d.on == 1; });
  if (chosen == spot.decorations.end()) return;
  for (const Spot::Decoration& d : spot.decorations)
    if (&d != &*chosen) (this->*d.copy)->setVisible(false);
  place(this->*chosen->copy, spot.at);
  (this->*chosen->copy)->setVisible(true);
}

void burgerscene4::temp_texture() {
  // The saved picture is the screen as the child saw it; drawn back into the layer's own
  // space, it stands at the layer's scale in the eating view, as the copies beneath it do.
  edible_from_screen = worldToNodeTransform();
  rendertex->clear(0, 0, 0, 1);
  rendertex->begin();
  rendertex->drawNode(snapshot, edible_from_screen);
  rendertex->end();
  home_menu->setVisible(true);
  demoClass::ShowFullScreenAd();
}

void burgerscene4::drawtexture() {
  engine::log("in draw texture");
  // The mark stands at a point of the screen, as the touches give it; the edible picture
  // stands in the layer, which a view scale may have shrunk, so the mark goes to the layer's
  // point under that one.
  const engine::Vec2 at = convertToNodeSpace(bite->getPosition());
  if (bites.size() < kMaxKeptBites) bites.push_back(at);
  stampBite(at);
}

void burgerscene4::stampBite(engine::Vec2 at) {
  // The mark is drawn moved from where it stands to `at`; it stays where it stands.
  const engine::Vec2 stands = bite->getPosition();
  rendertex->begin();
  rendertex->setColorMask(false, false, false, true);
  rendertex->drawNode(bite, engine::AffineTransform::translation(at.x - stands.x, at.y - stands.y));
  rendertex->setColorMask(true, true, true, true);
  rendertex->end();
}

void burgerscene4::repaintEdible() {
  rendertex->clear(0, 0, 0, 1);
  rendertex->begin();
  rendertex->drawNode(snapshot, edible_from_screen);
  rendertex->end();
  for (engine::Vec2 at : bites) stampBite(at);
}

// The eating step of a touch down: a bite where the finger last moved, then the mark waits at
// the origin, where the next touch up stamps it.
void burgerscene4::takeBite() {
  bite->setPosition(drag_point);
  drawtexture();
  bite->setPosition(0, 0);
  drag_point = bite->getPosition();
  playEffect(kBiteSound, Loop::Once, {.stops_others = true, .music_volume = std::nullopt});
}

void burgerscene4::reset() {
  dropUnusedTextures();
  openStep(4);
}
