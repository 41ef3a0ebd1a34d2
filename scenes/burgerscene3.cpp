#include "scenes/burgerscene3.h"

#include <optional>

#include "content/burgerscene3_layout.h"
#include "engine/action/move_to.h"
#include "engine/action/rotate_to.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/scene/label.h"
#include "kit/effects.h"
#include "kit/hit_tests.h"
#include "kit/scene_flow.h"
#include "kit/scene_rows.h"

engine::RefPtr<engine::Action> rep_arw;
engine::RefPtr<engine::Action> rep_flame;
engine::RefPtr<engine::Action> flame_animate;

namespace {

constexpr const char* kFrySound = "fry.mp3";
// Patty n and onion piece n sit at place n of the plate.
namespace layout = burgerscene3_layout;

constexpr Place kPlatePlaces[3] = {layoutPlace(layout::kPlatePlaces[0]),
                                   layoutPlace(layout::kPlatePlaces[1]),
                                   layoutPlace(layout::kPlatePlaces[2])};
constexpr Place kFriedPattyInPan = layoutPlace(layout::kFriedPattyInPan);
constexpr Place kPouring{288, 515};  // where a dragged bottle waits to be tapped
constexpr Place kSaltHome{60, 820};
// The pepper bottle's home after its first use, 10 left of where it starts.
constexpr Place kPepperHome{230, 820};
constexpr Place kSizzle = layoutPlace(layout::kSizzle);
constexpr Place kFlame = layoutPlace(layout::kFlame);

constexpr Scale kSmallArrow = mean(0.4f);
// The arrow over a plate place.
constexpr Bounce overPlate(float x) { return {{x, 1000}, {x, 1000}, {x, 990}}; }
constexpr Bounce kToTheKnob{{650, 300}, {650, 310}, {650, 300}};
constexpr Bounce kToThePlate{{425, 970}, {425, 1000}, {425, 990}};
constexpr Bounce kToThePouring{{300, 600}, {300, 640}, {300, 630}};
constexpr Bounce kToTheSalt{{60, 930}, {60, 940}, {60, 930}};
constexpr Bounce kToTheSaltForOnions{{50, 970}, {50, 970}, {50, 960}};
constexpr Bounce kToThePepper{{230, 930}, {230, 940}, {230, 930}};
constexpr Bounce kToThePan{{421, 615}, {421, 615}, {421, 600}};
constexpr Bounce kToTheKnobAgain{{650, 310}, {650, 320}, {650, 310}};

// Patty n: the arrow when it is picked raw (none: parked), the flags that pick clears, the
// arrow while it is carried back fried (over x), and the arrow once it is back on the plate
// (at the next patty; after the third, at the onions).
struct Patty {
  std::optional<Bounce> picked;
  bool pick_clears_bottles;     // picking it raw clears both bottles' picked flags
  bool pepper_clears_salt_due;  // picking the pepper for it clears `salt_due`
  float fried_x;
  std::optional<Scale> back_scale;
  Bounce back;
};

constexpr Patty kPatties[3] = {
    {.picked = Bounce{{420, 630}, {420, 630}, {420, 620}},
     .pick_clears_bottles = true,
     .pepper_clears_salt_due = true,
     .fried_x = 425,
     .back_scale = kSmallArrow,
     .back = overPlate(555)},
    {.picked = overPlate(555),
     .pick_clears_bottles = false,
     .pepper_clears_salt_due = false,
     .fried_x = 555,
     .back_scale = std::nullopt,
     .back = overPlate(667)},
    {.picked = std::nullopt,
     .pick_clears_bottles = false,
     .pepper_clears_salt_due = false,
     .fried_x = 667,
     .back_scale = kSmallArrow,
     .back = kToThePlate},
};

// Onion piece m: the arrow when it is picked raw and once it lies in the pan, its place
// there, the arrow while it is carried back fried (over x), what taking it out of the pan
// stops, where it goes when it misses its plate place, and the arrow once it is back.
struct OnionPiece {
  Bounce picked;
  Place in_pan;
  Bounce landed;
  float fried_x;
  bool stops_sound, parks_sizzle;
  Place missed;
  Scale back_scale;
  Bounce back;
};

constexpr OnionPiece kOnionPieces[3] = {
    {.picked = {{400, 630}, {400, 630}, {400, 620}},
     .in_pan = layoutPlace(layout::kOnionsInPan[0]),
     .landed = {{555, 930}, {555, 940}, {555, 930}},
     .fried_x = 425,
     .stops_sound = true,
     .parks_sizzle = false,
     .missed = {340, 490},
     .back_scale = kSmallArrow,
     .back = overPlate(555)},
    {.picked = {{420, 630}, {420, 630}, {420, 620}},
     .in_pan = layoutPlace(layout::kOnionsInPan[1]),
     .landed = {{641, 930}, {641, 940}, {641, 930}},
     .fried_x = 555,
     .stops_sound = true,
     .parks_sizzle = false,
     .missed = {520, 490},
     .back_scale = mean(0.7f),
     .back = overPlate(667)},
    {.picked = {{420, 390}, {420, 400}, {420, 390}},
     .in_pan = layoutPlace(layout::kOnionsInPan[2]),
     .landed = {{641, 930}, {641, 940}, {641, 930}},
     .fried_x = 641,
     .stops_sound = false,
     .parks_sizzle = true,
     .missed = {410, 350},
     .back_scale = factors(),
     .back = kToTheKnobAgain},
};

bool isPiece(int n) { return n >= 1 && n <= 3; }
// The piece after n, or 0 after the third.
int nextPiece(int n) { return n < 3 ? n + 1 : 0; }

}  // namespace

void burgerscene3::onExit() {
  GameScene::onExit();
  rep_flame.reset();
  flame_animate.reset();
}

// The flame's, the frying's and the bottles' frames and the cooked pieces, on the scene's
// page before it is first drawn.
constexpr LaterPictures kLaterPictures[] = {
    {"flame%d.png", 2, 3},     {"burn%d.png", 2, 6},        {"whitesalt%d.png", 2, 6},
    {"brownsalt%d.png", 2, 6}, {"tikki_big%d.png", 2, 3},   {"tikki_small%d.png", 3, 3},
    {"onion_big%d.png", 2, 3}, {"onion_small%d.png", 3, 3},
};

bool burgerscene3::init() {
  if (!engine::Layer::init()) return false;
  // The layer's touches stay off until the knob is first turned.
  beginGameFrame(false);
  tikki_no = 1;

  const Row rows[] = {
      sprite(&background, "background", "scene_3.png", kScreenCentre),
      sprite(&stove, "stove", "stove.png", layoutPlace(layout::kStove)),
      sprite(&flame, "flame", "flame1.png", kPark),
      sprite(&pan, "pan", "nonstick.png", layoutPlace(layout::kPan)),
      sprite(&plate, "plate", "finalsize_plate.png", layoutPlace(layout::kPlate)),
      sprite(&salt_bottle, "salt_bottle", "whitesalt1.png", kSaltHome, factors(), kShown, 3),
      sprite(&pepper_bottle, "pepper_bottle", "brownsalt1.png", {240, 820}, factors(), kShown, 3),
      sprite(&burn, "burn", "burn1.png", kPark),
      sprite(&small_tikki[0], "small_tikki1", "tikki_small1.png", kPlatePlaces[0], factors(),
             kShown, 2),
      sprite(&small_tikki[1], "small_tikki2", "tikki_small1.png", kPlatePlaces[1], factors(),
             kShown, 2),
      sprite(&small_tikki[2], "small_tikki3", "tikki_small1.png", kPlatePlaces[2], factors(),
             kShown, 2),
      sprite(&big_tikki[0], "big_tikki1", "tikki_big1.png", kPark, factors(), kShown, 2),
      sprite(&big_tikki[1], "big_tikki2", "tikki_big1.png", kPark, factors(), kShown, 2),
      sprite(&big_tikki[2], "big_tikki3", "tikki_big1.png", kPark, factors(), kShown, 2),
      itemNamed(button(&stove_button, &stove_menu, "stove", "stovebtn.png",
                       call(&burgerscene3::stovebtnonoff), layoutPlace(layout::kKnob), factors()),
                "stove_button"),
      sprite(&arrow, "arrow", "indicationarrow.png", kToTheKnob.from, mean(0.7f)),
      sprite(&onion_pan_target, "onion_pan_target", "Icon-72.png", {418, 425}, mean(1.3f), kHidden),
      sprite(&pan_target, "pan_target", "Icon.png", {418, 413}, factors(), kHidden),
      sprite(&plate_slot[0], "plate_slot1", "Icon.png", {417, 887}, factors(), kHidden),
      sprite(&plate_slot[1], "plate_slot2", "Icon.png", {530, 887}, factors(), kHidden),
      sprite(&plate_slot[2], "plate_slot3", "Icon.png", {641, 887}, factors(), kHidden),
      sprite(&small_onion[0], "small_onion1", "onion_small1.png", {900, 873}),
      sprite(&small_onion[1], "small_onion2", "onion_small1.png", {900, 873}),
      sprite(&small_onion[2], "small_onion3", "onion_small1.png", {900, 873}),
      sprite(&big_onion[0], "big_onion1", "onion_big1.png", kPark),
      sprite(&big_onion[1], "big_onion2", "onion_big1.png", kPark),
      sprite(&big_onion[2], "big_onion3", "onion_big1.png", kPark),
      homeButton({52, 950}, mean(0.7f)),
      soundButton({720, 950}, mean(0.7f)),
      instructionLine("Switch on the stove", 60, {408, 960}, 25),
  };
  build(rows);
  preload(kLaterPictures);
  pointArrow(kToTheKnob);

  endGameFrame("Orvane_Scene3");
  return true;
}

void burgerscene3::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  touch_point = screenPoint(touches);
  logTouch(touch_point);
  if (isPiece(tikki_no)) pickPatty(tikki_no);
  pickOnions();
}

// The checks of patty n's turn: the raw patty, the bottle that is due, the fried patty.
void burgerscene3::pickPatty(int n) {
  const Patty& p = kPatties[n - 1];
  if (hits(piece(small_tikki, n), touch_point)) {
    pan_tikki = n;
    tikki_picked = n;
    if (p.pick_clears_bottles) {
      salt_picked = 0;
      pepper_picked = 0;
    }
    if (p.picked)
      pointArrow(*p.picked);
    else
      parkArrow();
  }
  if (salt_due == 1 && hits(salt_bottle, touch_point)) {
    pepper_picked = 0;
    salt_picked = 1;
    pointArrow(kToThePouring);
  }
  if (pepper_due == 1 && hits(pepper_bottle, touch_point)) {
    salt_picked = 0;
    pepper_picked = 1;
    if (p.pepper_clears_salt_due) salt_due = 0;
    pointArrow(kToThePouring);
  }
  if (big_tikki_ready == n && hits(piece(big_tikki, n), touch_point)) {
    applyScale(arrow, kSmallArrow);
    pointArrow(overPlate(p.fried_x));
    big_tikki_picked = n;
  }
}

// The checks of the onions' turn: the raw piece that is due, the bottle that is due (the salt
// first), the fried piece that is due.
void burgerscene3::pickOnions() {
  if (isPiece(onion_no) && hits(piece(small_onion, onion_no), touch_point)) {
    const int m = onion_no;
    if (m == 1) instruct("Drag onion pieces into pan");
    onion_picked = m;
    pointArrow(kOnionPieces[m - 1].picked);
    onion_salt_picked = 0;
    onion_pepper_picked = 0;
  }
  bool bottle = false;
  if (onion_salt_due == 1) {
    if (hits(salt_bottle, touch_point)) {
      onion_salt_picked = 1;
      onion_pepper_picked = 0;
      bottle = true;
    }
  } else if (onion_pepper_due == 1 && hits(pepper_bottle, touch_point)) {
    engine::log("onion black salt");
    onion_pepper_picked = 1;
    onion_salt_picked = 0;
    bottle = true;
  }
  if (bottle) pointArrow(kToThePouring);
  if (isPiece(big_onion_ready) && hits(piece(big_onion, big_onion_ready), touch_point)) {
    const int m = big_onion_ready;
    big_onion_picked = m;
    applyScale(arrow, kSmallArrow);
    pointArrow(overPlate(kOnionPieces[m - 1].fried_x));
  }
}

void burgerscene3::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  // The point is used as a layer position unchanged, also while the view scale shrinks the
  // layer.
  drag_point = screenPoint(touches);
  if (isPiece(tikki_picked)) piece(small_tikki, tikki_picked)->setPosition(drag_point);
  if (salt_picked == 1) {
    salt_bottle->setPosition(drag_point);
  } else if (pepper_picked == 1) {
    engine::log("in blacksalt");
    pepper_bottle->setPosition(drag_point);
  } else if (isPiece(big_tikki_picked)) {
    piece(big_tikki, big_tikki_picked)->setPosition(drag_point);
    leavePan(true, true);
  }
  if (isPiece(onion_picked)) piece(small_onion, onion_picked)->setPosition(drag_point);
  if (onion_salt_picked == 1) {
    salt_bottle->setPosition(drag_point);
  } else if (onion_pepper_picked == 1) {
    pepper_bottle->setPosition(drag_point);
  } else if (isPiece(big_onion_picked)) {
    const OnionPiece& o = kOnionPieces[big_onion_picked - 1];
    piece(big_onion, big_onion_picked)->setPosition(drag_point);
    leavePan(o.stops_sound, o.parks_sizzle);
  }
}

void burgerscene3::leavePan(bool stops_sound, bool parks_sizzle) {
  if (stops_sound) {
    engine::AudioEngine::instance().stopAllEffects();
    engine::AudioEngine::instance().setEffectsVolume(0);
  }
  if (parks_sizzle) park(burn);
}

void burgerscene3::onTouchesEnded(const std::vector<engine::Touch*>&) {
  // The patty and its bottles: only one of these flags is set at a time.
  if (isPiece(tikki_picked)) {
    dropRawPatty(tikki_picked);
  } else if (isPiece(big_tikki_picked)) {
    dropFriedPatty(big_tikki_picked);
  } else if (salt_picked == 1) {
    pour(salt_bottle, &burgerscene3::start_whitesaltanim);
  } else if (pepper_picked == 1) {
    pour(pepper_bottle, &burgerscene3::start_blacksaltanim);
  }
  tikki_picked = 0;
  // The raw onion pieces and the onions' bottles.
  if (isPiece(onion_picked)) {
    dropRawOnion(onion_picked);
  } else if (onion_salt_picked == 1) {
    pour(salt_bottle, &burgerscene3::start_onionwhitesaltanim);
  } else if (onion_pepper_picked == 1) {
    pour(pepper_bottle, &burgerscene3::start_onionblacksaltanim);
  }
  if (isPiece(big_onion_picked)) dropFriedOnion(big_onion_picked);
  onion_picked = 0;
}

void burgerscene3::dropRawPatty(int n) {
  engine::Sprite* raw = piece(small_tikki, n);
  if (!overlaps(raw, pan_target)) {
    place(raw, kPlatePlaces[n - 1]);
    return;
  }
  instruct("Tap on the salt bottle");
  place(piece(big_tikki, n), kFriedPattyInPan);
  park(raw);
  start_burntikianim();
}

void burgerscene3::dropFriedPatty(int n) {
  stove_button->setEnabled(false);
  engine::Sprite* fried = piece(big_tikki, n);
  if (!overlaps(fried, piece(plate_slot, n))) {
    place(fried, kFriedPattyInPan);
    return;
  }
  engine::Sprite* on_plate = piece(small_tikki, n);
  setPicture(on_plate, "tikki_small3.png");
  place(on_plate, kPlatePlaces[n - 1]);
  park(fried);
  const Patty& p = kPatties[n - 1];
  if (p.back_scale) applyScale(arrow, *p.back_scale);
  pointArrow(p.back);
  big_tikki_ready = 0;
  big_tikki_picked = 0;
  salt_due = 0;
  if (n < 3) {
    tikki_no = pan_tikki = n + 1;
    instruct("Drag the patty into the pan");
  } else {
    bringOnions();
  }
}

// After the third patty the plate is cleared for the onion pieces, which slide in from the
// right; the knob's switching-off is armed, though it stays disabled until they are back.
void burgerscene3::bringOnions() {
  tikki_no = 0;
  tikki_picked = 0;
  pan_tikki = 0;
  stove_off_due = 1;
  for (int m = 1; m <= 3; ++m)
    piece(small_onion, m)->runAction(engine::MoveTo::create(1.0f, at(kPlatePlaces[m - 1])));
  for (engine::Sprite* patty : small_tikki) park(patty);
  onion_no = 1;
  instruct("Drag onion pieces into pan");
}

void burgerscene3::dropRawOnion(int m) {
  pepper_picked = 0;
  salt_picked = 0;
  engine::Sprite* raw = piece(small_onion, m);
  if (!overlaps(raw, onion_pan_target)) {
    place(raw, kPlatePlaces[m - 1]);
    return;
  }
  const OnionPiece& o = kOnionPieces[m - 1];
  place(piece(big_onion, m), o.in_pan);
  park(raw);
  pointArrow(o.landed);
  onion_no = nextPiece(m);
  if (m == 3) {
    onion_picked = 0;
    start_onionburntikianim();
  }
}

void burgerscene3::dropFriedOnion(int m) {
  const OnionPiece& o = kOnionPieces[m - 1];
  engine::Sprite* fried = piece(big_onion, m);
  if (!overlaps(fried, piece(plate_slot, m))) {
    place(fried, o.missed);
    return;
  }
  engine::Sprite* on_plate = piece(small_onion, m);
  setPicture(on_plate, "onion_small3.png");
  place(on_plate, kPlatePlaces[m - 1]);
  park(fried);
  stopBounce(rep_arw);
  applyScale(arrow, o.back_scale);
  pointArrow(o.back);
  big_onion_picked = 0;
  onion_no = nextPiece(m);
  onion_salt_due = 0;
  if (m < 3) {
    big_onion_ready = m + 1;
  } else {
    stove_off_due = 1;
    stove_button->setEnabled(true);
    instruct("Switch off the stove");
  }
}

void burgerscene3::pour(engine::Sprite* bottle, void (burgerscene3::*start)()) {
  instruct("Tap to pour");
  place(bottle, kPouring);
  if (hits(bottle, touch_point)) (this->*start)();
}

void burgerscene3::pointArrow(const Bounce& b) { bounce(rep_arw, b); }

void burgerscene3::parkArrow() {
  stopBounce(rep_arw);
  park(arrow);
}

void burgerscene3::stovebtnonoff(engine::Node*) {
  tikki_picked = 0;
  salt_picked = 0;
  setTouchEnabled(true);
  stove_button->setEnabled(true);
  if (stove_off_due == 1) {
    stove_button->runAction(engine::RotateTo::create(0.3f, 180));
    stopAction(rep_flame.get());
    stopAction(flame_animate.get());
    park(flame);
    parkArrow();
    // A second tap within the second only finds the change already scheduled.
    scheduleOnce(
        "move_nextscene", [this](float) { move_nextscene(); }, 1.0f);
  } else {
    stove_button->runAction(engine::RotateTo::create(0.5f, 90));
    start_flameanim();
  }
}

void burgerscene3::start_flameanim() {
  stove_button->setEnabled(false);
  place(flame, kFlame);
  loopFrames(flame, engine::Animation::createNumbered("flame%d.png", 1, 3, 0.7f), flame_animate,
             rep_flame);
  stopBounce(rep_arw);
  instruct("Drag the patty into the pan");
  applyScale(arrow, kSmallArrow);
  pointArrow(kToThePlate);
}

void burgerscene3::start_burntikianim() {
  pepper_due = 0;
  salt_due = 1;
  startFrying(kToTheSalt);
}

void burgerscene3::start_onionburntikianim() {
  instruct("Tap on the salt bottle");
  onion_salt_due = 1;
  startFrying(kToTheSaltForOnions);
}

// The sizzle and its looping sound when food lands in the pan; the sizzle of an earlier
// frying start runs on under the new one.
void burgerscene3::startFrying(const Bounce& arrow_to_salt) {
  playEffect(kFrySound, Loop::Forever);
  setTouchEnabled(true);
  stove_button->setEnabled(false);
  place(burn, kSizzle);
  loopFrames(burn, "burn%d.png", 1, 6, 0.5f);
  stopBounce(rep_arw);
  applyScale(arrow, kSmallArrow);
  pointArrow(arrow_to_salt);
}

void burgerscene3::start_whitesaltanim() {
  parkArrow();
  shake(salt_bottle, "whitesalt%d.png", &burgerscene3::stop_whitesaltanim);
}

void burgerscene3::start_blacksaltanim() {
  pepper_due = 0;
  pepper_picked = 0;
  parkArrow();
  shake(pepper_bottle, "brownsalt%d.png", &burgerscene3::stop_blacksaltanim);
}

void burgerscene3::start_onionwhitesaltanim() {
  parkArrow();
  shake(salt_bottle, "whitesalt%d.png", &burgerscene3::stop_onionwhitesaltanim);
}

// The arrow keeps bouncing at the pouring place through this shake.
void burgerscene3::start_onionblacksaltanim() {
  onion_pepper_picked = 0;
  shake(pepper_bottle, "brownsalt%d.png", &burgerscene3::stop_onionblacksaltanim);
}

// Six frames of 0.3 s with the layer's touches and the knob off, then `then`.
void burgerscene3::shake(engine::Sprite* bottle, const char* frames, void (burgerscene3::*then)()) {
  setTouchEnabled(false);
  stove_button->setEnabled(false);
  runFrames(bottle, frames, 1, 6, 0.3f, call(then));
}

void burgerscene3::stop_whitesaltanim() {
  salt_picked = 0;
  salt_due = 0;
  pepper_due = 1;
  saltShaken(&burgerscene3::start_burntikianim2);
  if (isPiece(pan_tikki)) setPicture(piece(big_tikki, pan_tikki), "tikki_big2.png");
}

void burgerscene3::stop_blacksaltanim() {
  instruct("Drag patty back \n to the container");
  setTouchEnabled(true);
  stove_button->setEnabled(false);
  bottleBack(pepper_bottle, "brownsalt1.png", kPepperHome);
  pepper_picked = 0;
  pepper_due = 0;
  if (isPiece(pan_tikki)) {
    setPicture(piece(big_tikki, pan_tikki), "tikki_big3.png");
    big_tikki_ready = pan_tikki;
    pointArrow(kToThePan);
  }
}

void burgerscene3::stop_onionwhitesaltanim() {
  onion_salt_picked = 0;
  onion_salt_due = 0;
  onion_pepper_due = 1;
  saltShaken(&burgerscene3::start_onion_burntikianim2);
  for (engine::Sprite* onion : big_onion) setPicture(onion, "onion_big2.png");
}

// The onions' pepper leaves the knob as it was.
void burgerscene3::stop_onionblacksaltanim() {
  setTouchEnabled(true);
  instruct("Drag onion pieces back \n to the container");
  bottleBack(pepper_bottle, "brownsalt1.png", kPepperHome);
  onion_pepper_picked = 0;
  onion_pepper_due = 0;
  for (engine::Sprite* onion : big_onion) setPicture(onion, "onion_big3.png");
  big_onion_ready = 1;
  pointArrow(kToThePan);
}

// After the salt's shake, for a patty or the onions: the pepper is asked for while the short
// sizzle plays (it parks the arrow, so the arrow moves on after it) and the salt glides home.
void burgerscene3::saltShaken(void (burgerscene3::*sizzle)()) {
  instruct("Tap on the pepper bottle");
  setTouchEnabled(true);
  stove_button->setEnabled(false);
  bottleBack(salt_bottle, "whitesalt1.png", kSaltHome);
  (this->*sizzle)();
  pointArrow(kToThePepper);
}

// The bottle shows its first picture again and glides home while the next step starts.
void burgerscene3::bottleBack(engine::Sprite* bottle, const char* picture, Place home) {
  setPicture(bottle, picture);
  bottle->runAction(engine::MoveTo::create(1.0f, at(home)));
}

void burgerscene3::start_burntikianim2() { shortSizzle(0.3f, &burgerscene3::stop_burntikianim2); }

void burgerscene3::stop_burntikianim2() {
  setTouchEnabled(true);
  stove_button->setEnabled(false);
  tikki_picked = 0;
  salt_picked = 0;
}

void burgerscene3::start_onion_burntikianim2() {
  shortSizzle(0.5f, &burgerscene3::stop_onion_burntikianim2);
}

void burgerscene3::stop_onion_burntikianim2() {
  setTouchEnabled(true);
  stove_button->setEnabled(false);
  onion_picked = 0;
  onion_salt_picked = 0;
}

// Six sizzle frames once, over the endless sizzle; the caller points the arrow anew at once.
void burgerscene3::shortSizzle(float delay, void (burgerscene3::*then)()) {
  setTouchEnabled(true);
  stove_button->setEnabled(false);
  park(arrow);
  runFrames(burn, "burn%d.png", 1, 6, delay, call(then));
}

void burgerscene3::move_nextscene() {
  engine::Node* const hidden[] = {pepper_bottle, salt_bottle,  plate,          pan,
                                  stove,         stove_button, instruction,    flame,
                                  home_item,     sound_menu,   small_onion[0], small_onion[1],
                                  small_onion[2]};
  for (engine::Node* node : hidden) node->setVisible(false);
  moveOnFrom(3);
}
