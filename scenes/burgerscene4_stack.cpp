// The stack on the bun: one layer more per ingredient press, the bun top, and the sauce that is
// armed by its button, carried by a drag and poured by the next touch up.
#include <array>
#include <string>

#include "app/globals.h"
#include "engine/core/log.h"
#include "engine/runtime/message_box.h"
#include "scenes/burgerscene4.h"

namespace {

using B = burgerscene4;

constexpr const char* kShortRefusal = " You can't put any items now!";
constexpr const char* kLongRefusal =
    "You can't put any items now, please put a burger bun on it to get your burger ready!";
constexpr const char* kTitle = "Message";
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
      {"leaf_pieces",
       &B::leaf_count,
       &B::leaf_pieces,
       "leaf2.png",
       {l3, l2, l3, l2, l3, l2, l3, l2, l3, l2, l3, l2},
       360,
       360,
       320,
       nullptr,
       nullptr},
      {"chicken_pieces",
       &B::chicken_count,
       &B::chicken_pieces,
       "chicken.png",
       {},
       385,
       380,
       310,
       nullptr,
       nullptr},
      {"cheese_pieces",
       &B::cheese_count,
       &B::cheese_pieces,
       "cheesecut.png",
       {},
       385,
       385,
       305,
       nullptr,
       nullptr},
      {"kakdi_pieces",
       &B::kakdi_count,
       &B::kakdi_pieces,
       "kakdicut.png",
       {},
       340,
       340,
       320,
       nullptr,
       nullptr},
      {"tomato_pieces",
       &B::tomato_count,
       &B::tomato_pieces,
       "tomatocut3.png",
       {},
       360,
       360,
       320,
       nullptr,
       nullptr},
      {"onion_pieces",
       &B::onion_count,
       &B::onion_pieces,
       "onioncut2.png",
       {nullptr, o1, o2, o1, o2, o1, o2, o1, o2, o1, o1, o1},
       370,
       370,
       340,
       nullptr,
       "the value of chkturn in onion is=%d"},
      {"tikki_pieces",
       &B::tikki_count,
       &B::tikki_pieces,
       "tikki.png",
       {},
       370,
       370,
       310,
       "the value of check turn in tikki is=%d",
       nullptr},
  }};
  return all;
}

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
  instruction->setVisible(false);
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
    engine::messageBox(kShortRefusal, kTitle);
    place(bun_top, kLidOnFullStack);
  } else {
    engine::messageBox(kLongRefusal, kTitle);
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
  instruction->setVisible(false);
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
    engine::messageBox(kLongRefusal, kTitle);
    park(sauce_bottle);
  } else if (stack_level > kLevels + 1) {
    if (bun_top_chosen == 1)
      place(bun_top, kLidOnFullStack);
    else
      engine::messageBox(kLongRefusal, kTitle);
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
  if (level == kLevels + 1) engine::messageBox(kLongRefusal, kTitle);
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
