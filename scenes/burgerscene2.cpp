/*
 * Runs the mixing step as a fixed chain: five ingredients are dragged, tapped and poured in turn,
 * then the mixer head is lowered and the switch turned on and off. Two tables drive it:
 * `ingredients()` says how an item behaves and which step follows its pour, `steps()` says what
 * the screen shows on entering a step. A touch sets the item's picked flag, a release can start
 * its pour, and the end of the frames leads to `finishPour`, which enters the next step. The order
 * of both tables, the values of `Due` and the indexes in the start_ and stop_ methods have to
 * agree. After the pours, `mixer_ready`, `mixer_on` and two timers carry the sequence to the scene
 * change.
 */
#include "scenes/burgerscene2.h"

#include <optional>

#include "content/burgerscene2_layout.h"
#include "engine/action/scale_to.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/label.h"
#include "globals/globals.h"
#include "kit/effects.h"
#include "kit/hit_tests.h"
#include "kit/scene_flow.h"
#include "kit/scene_rows.h"

engine::RefPtr<engine::Action> rep_arrow;
engine::RefPtr<engine::Action> rep_mixer;
engine::RefPtr<engine::Action> mixer_animate;
engine::RefPtr<engine::Action> rep_food;
engine::RefPtr<engine::Action> mixingfood_animate;

namespace {

namespace layout = burgerscene2_layout;

constexpr Place kMixerBaseAt = layoutPlace(layout::kMixerBase);
// Shared by the back, middle and front of the bowl, so moving it moves the three together.
constexpr Place kBowlAt = layoutPlace(layout::kBowl);
constexpr Place kMixerHeadAt = layoutPlace(layout::kMixerHead);
// Shared by the three ingredient pictures, the mixture and the pepper dots, which replace or cover
// one another by visibility alone.
constexpr Place kFoodAt = layoutPlace(layout::kFood);
constexpr Place kLightAt = layoutPlace(layout::kLight);
constexpr Place kSwitchAt = layoutPlace(layout::kSwitch);

// The sound of a pour as it starts: whether it stops the effects first, and, with sound on,
// the music volume it sets (none: left as it is) and the effect it starts looping.
struct PourSound {
  // Obeyed whether or not the pour has an effect of its own.
  bool stops_effects;
  std::optional<float> music_volume;
  const char* effect;  // null: silent
};

// What a finished pour does to the effects.
enum class AfterPour { Nothing, StopIfSound, Stop, StopAndMute };

// Sets how long a pour lasts: the egg's 5 pictures take 1.25 s, the syrup's 11 take 2.75 s.
constexpr float kFrameDelay = 0.25f;  // every pour and shake
constexpr float kMixerFrameDelay = 0.5f;
constexpr const char* kClick = "click.mp3";
constexpr const char* kMixerSound = "mixer-sound.mp3";

}  // namespace

// One ingredient's rules, from the touch that picks it up to the end of its pour.
struct burgerscene2::Ingredient {
  // A pointer to member, because the table is static and shared while the sprites belong to one
  // scene object; `this->*in.item` joins the two.
  engine::Sprite* burgerscene2::*item;
  // Set to 1 by the touch down; cleared when the pour starts and again when it finishes.
  int burgerscene2::*picked;
  Bounce picked_arrow;  // where the arrow goes once a touch goes down on the item
  Place pour_at;        // where a release leaves it
  Line release_text;
  void (burgerscene2::*start)();
  // Handed to `runFrames` as the call-back after the last picture, so it is what ends the pour.
  void (burgerscene2::*stop)();
  const char* frames;  // the pour, pictures 1 to `count`
  int count;
  PourSound sound;
  AfterPour after;
  // Made visible when the pour finishes; naming one that already shows changes nothing.
  std::vector<engine::Sprite * burgerscene2::*> shows;  // bowl contents made visible
  Due next_step;
};

// A step of the sequence: the text, the arrow and the item that comes.
struct burgerscene2::Step {
  Line text;  // null: the line is hidden
  Bounce arrow;
  engine::Sprite* burgerscene2::*item = nullptr;  // null: none comes
  Place item_at = {};
  // When set, `arrow` is not read.
  bool arrow_parked = false;  // instead of bouncing
};

// Built once, on the first call. The order matters: the start_ and stop_ methods use fixed indexes
// 0 to 4, and `dragged_item` holds the index plus one, so a moved row needs those methods changed
// with it.
const std::array<burgerscene2::Ingredient, 5>& burgerscene2::ingredients() {
  using B = burgerscene2;
  static const PourSound kSyrupSound{true, 10.0f, "syrup_sound.mp3"};
  static const PourSound kShakerSound{true, std::nullopt, "salt shaker_sound.mp3"};
  static const std::array<Ingredient, 5> all = {{
      {.item = &B::mince_bowl,
       .picked = &B::bowl_picked,
       .picked_arrow = {{290, 440}, {290, 440}, {290, 430}},
       .pour_at = layoutPlace(layout::kMinceBowlPour),
       .release_text = "Tap to add it into bowl",
       .start = &B::start_bowlanim,
       .stop = &B::stop_bowlanim,
       .frames = "bowl%d.png",
       .count = 10,
       .sound = kSyrupSound,
       .after = AfterPour::StopIfSound,
       .shows = {&B::food_mince},
       .next_step = Due::Egg},
      {.item = &B::egg_dish,
       .picked = &B::egg_picked,
       .picked_arrow = {{290, 490}, {290, 490}, {290, 480}},
       .pour_at = layoutPlace(layout::kEggDishPour),
       .release_text = "Tap to add it into bowl",
       .start = &B::start_egganim,
       .stop = &B::stop_egganim,
       .frames = "egg%d.png",
       .count = 5,
       .sound = {false, std::nullopt, nullptr},
       .after = AfterPour::Nothing,
       .shows = {&B::food_mince, &B::food_egg},
       .next_step = Due::Syrup},
      {.item = &B::syrup_bottle,
       .picked = &B::syrup_picked,
       .picked_arrow = {{290, 490}, {290, 490}, {290, 480}},
       .pour_at = layoutPlace(layout::kSyrupPour),
       .release_text = "Tap to pour",
       .start = &B::start_syrupanim,
       .stop = &B::stop_syrupanim,
       .frames = "syrup%d.png",
       .count = 11,
       .sound = kSyrupSound,
       .after = AfterPour::Stop,
       .shows = {&B::food_syrup, &B::food_egg, &B::food_mince},
       .next_step = Due::Pepper},
      {.item = &B::pepper_bottle,
       .picked = &B::pepper_picked,
       .picked_arrow = {{325, 500}, {325, 510}, {325, 500}},
       .pour_at = layoutPlace(layout::kShakerPour),
       .release_text = "Tap to pour",
       .start = &B::start_blacksaltanim,
       .stop = &B::stop_blacksaltanim,
       .frames = "brownsalt%d.png",
       .count = 6,
       .sound = kShakerSound,
       .after = AfterPour::Stop,
       .shows = {&B::pepper_dots},
       .next_step = Due::Salt},
      {.item = &B::salt_bottle,
       .picked = &B::salt_picked,
       .picked_arrow = {{325, 500}, {325, 510}, {325, 500}},
       .pour_at = layoutPlace(layout::kShakerPour),
       .release_text = "Tap to pour",
       .start = &B::start_whitesaltanim,
       .stop = &B::stop_whitesaltanim,
       .frames = "whitesalt%d.png",
       .count = 6,
       .sound = kShakerSound,
       .after = AfterPour::StopAndMute,
       .shows = {},
       .next_step = Due::MixerHead},
  }};
  return all;
}

// The steps in the order of `Due`.
const std::array<burgerscene2::Step, burgerscene2::kSteps>& burgerscene2::steps() {
  using B = burgerscene2;
  // Used for both switching on and switching off, since the arrow points at the same switch.
  static const Bounce kAtSwitch{{691, 260}, {691, 270}, {691, 260}};
  constexpr bool kArrowParked = true;
  // clang-format off
  static const std::array<Step, kSteps> all = {{
      {"Drag the bowl filled with \n mined chicken",
                                 {{150, 350}, {150, 355}, {150, 345}}, &B::mince_bowl, {155, 163}},
      {"Drag the dish with egg", {{140, 380}, {140, 390}, {140, 380}}, &B::egg_dish, {155, 163}},
      {"Drag the syrup bottle", {{150, 390}, {150, 390}, {150, 380}}, &B::syrup_bottle, {155, 163}},
      {"Drag pepper bottle", {{155, 370}, {155, 390}, {155, 380}}, &B::pepper_bottle, {155, 163}},
      {"Drag the salt bottle", {{155, 390}, {155, 390}, {155, 380}}, &B::salt_bottle, {160, 163}},
      // The arrow stands still above the mixer head.
      {"Tap on the mixture", {{620, 615}, {620, 615}, {620, 615}}},
      {"switch on the mixture", kAtSwitch},
      {nullptr, {}, nullptr, {}, kArrowParked},
      {"switch off the mixture", kAtSwitch},
  }};
  // clang-format on
  return all;
}

void burgerscene2::onExit() {
  GameScene::onExit();
  rep_mixer.reset();
  mixer_animate.reset();
  rep_food.reset();
  mixingfood_animate.reset();
}

bool burgerscene2::init() {
  if (!engine::Layer::init()) return false;
  beginGameFrame();
  // The arrow and the first item take their start places from the step table, so the rows below
  // match what `enterStep(Due::Mince)` sets again later.
  const Step& first = steps()[static_cast<size_t>(Due::Mince)];
  const Row rows[] = {
      sprite(&background, "background", "scene_2.png", kScreenCentre),
      sprite(&arrow, "arrow", "indicationarrow.png", first.arrow.from, mean(0.5f), kShown, 5),
      sprite(&mixer_base, "mixer_base", "mixer_dwn.png", kMixerBaseAt),
      sprite(&bowl_back, "bowl_back", "bowlback.png", kBowlAt),
      sprite(&bowl_middle, "bowl_middle", "bowlmiddle.png", kBowlAt),
      sprite(&mixer_head, "mixer_head", "mixerup.png", kMixerHeadAt),
      sprite(&food_mince, "food_mince", "foodbowl.png", kFoodAt, mean(0.1f), kHidden),
      sprite(&food_egg, "food_egg", "foodegg.png", kFoodAt, factors(), kHidden),
      sprite(&food_syrup, "food_syrup", "foodsyrup.png", kFoodAt, factors(), kHidden),
      sprite(&food_mixture, "food_mixture", "foodmixer1.png", kFoodAt, factors(), kHidden),
      sprite(&pepper_dots, "pepper_dots", "dot1.png", kFoodAt, factors(), kHidden),
      sprite(&bowl_front, "bowl_front", "bowlfront.png", kBowlAt),
      sprite(&mince_bowl, "mince_bowl", "bowl1.png", first.item_at, factors(), kShown, 4),
      sprite(&egg_dish, "egg_dish", "egg1.png", kPark, factors(), kShown, 4),
      sprite(&syrup_bottle, "syrup_bottle", "syrup1.png", kPark, factors(), kShown, 4),
      sprite(&pepper_bottle, "pepper_bottle", "brownsalt1.png", kPark, factors(), kShown, 4),
      sprite(&salt_bottle, "salt_bottle", "whitesalt1.png", kPark, factors(), kShown, 4),
      sprite(&mixer_light, "mixer_light", "red.png", kLightAt),
      disabled(button(&switch_item, &switch_menu, "switch", "off.png",
                      call(&burgerscene2::starttmixer), kSwitchAt, mean(), 2)),
      homeButton({52, 950}, mean()),
      soundButton({720, 950}, mean()),
      instructionLine(first.text, 60, {408, 870}, 25),
  };
  // Has to come before `enterStep`, which works through the arrow and item pointers that the rows
  // fill in.
  build(rows);
  preloadLaterPictures();
  enterStep(Due::Mince);
  endGameFrame("Orvane_Scene2");
  return true;
}

void burgerscene2::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  // Kept in a member because the release is judged by where the touch went down, not by where it
  // ends.
  touch_point = screenPoint(touches);
  logTouch(touch_point);
  // Items that are not due wait at the park position, so the first hit is the one due.
  const int hit =
      firstHit(touch_point, ingredients(), [this](const Ingredient& in) { return this->*in.item; });
  if (hit < 0) return;
  const Ingredient& in = ingredients()[static_cast<size_t>(hit)];
  playEffect(kClick, Loop::Once);
  // The flag outlives the touch: if the release does not start the pour, the next move drags the
  // item again, wherever that touch began.
  this->*in.picked = 1;
  bounce(rep_arrow, in.picked_arrow);
}

void burgerscene2::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  // The point is used as a layer position unchanged, also while the view scale shrinks the
  // layer.
  drag_point = screenPoint(touches);
  const auto& all = ingredients();
  for (size_t i = 0; i < all.size(); ++i) {
    // The first flagged item in table order is the one dragged; the return below keeps a move from
    // dragging a second.
    if (this->*all[i].picked != 1) continue;
    (this->*all[i].item)->setPosition(drag_point);
    // Stored one higher than the index, since 0 means none: the salt at index 4 becomes 5, and the
    // release subtracts the one again.
    dragged_item = static_cast<int>(i) + 1;
    return;
  }
}

void burgerscene2::onTouchesEnded(const std::vector<engine::Touch*>&) {
  stopAllActions();
  // The head is lowered at most once, because the flag is cleared in the same branch. By then the
  // last pour has set `dragged_item` to 0, so the method returns just below.
  if (mixer_ready == 1 && hits(mixer_head, touch_point)) {
    setPicture(mixer_head, "mixer2.png");
    enterStep(Due::SwitchOn);
    // The switch was built disabled; this is the first moment it can be tapped.
    switch_menu->setEnabled(true);
    mixer_ready = 0;
  }
  // The value survives a release that does not pour. The drag of the mince bowl leaves 1 here, so
  // a later tap without any move still gets past this check and can start the pour.
  if (dragged_item < 1 || dragged_item > static_cast<int>(ingredients().size())) return;
  // The test uses the touch-down point: a drop from the start place waits for a tap there.
  const Ingredient& in = ingredients()[static_cast<size_t>(dragged_item - 1)];
  engine::Sprite* item = this->*in.item;
  // The item is moved before the hit test, so the test asks whether the touch went down on the
  // pour position, not on the place the item was dragged from.
  place(item, in.pour_at);
  instruct(in.release_text);
  if (!hits(item, touch_point)) return;
  (this->*in.start)();
  // Both are cleared once the pour has begun, so that no later touch finds this item still being
  // dragged.
  this->*in.picked = 0;
  dragged_item = 0;
}

void burgerscene2::start_bowlanim() {
  startPour(ingredients()[0]);
  const auto grow = [this](float) { show_food(); };
  // Timed to the pour: the growth starts at 1.5 s and takes 1 s, ending at 2.5 s, as long as the
  // 10 pictures of 0.25 s run.
  scheduleOnce("show_food", grow, 1.5f);
}
void burgerscene2::start_egganim() { startPour(ingredients()[1]); }
void burgerscene2::start_syrupanim() { startPour(ingredients()[2]); }
void burgerscene2::start_blacksaltanim() { startPour(ingredients()[3]); }
void burgerscene2::start_whitesaltanim() { startPour(ingredients()[4]); }

void burgerscene2::stop_bowlanim() { finishPour(ingredients()[0]); }
void burgerscene2::stop_egganim() { finishPour(ingredients()[1]); }
void burgerscene2::stop_syrupanim() { finishPour(ingredients()[2]); }
void burgerscene2::stop_blacksaltanim() { finishPour(ingredients()[3]); }
void burgerscene2::stop_whitesaltanim() {
  finishPour(ingredients()[4]);
  // Only now does a tap on the mixer head count; before the fifth pour ends, the release handler
  // passes over it.
  mixer_ready = 1;
}

// Plays the item's frames where it stands and leaves the rest to its stop_ call-back. Stopping
// other effects is decided by the table's flag, which is why `playEffect` is told not to do so
// itself.
void burgerscene2::startPour(const Ingredient& in) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (in.sound.stops_effects) audio.stopAllEffects();
  // The egg has no effect, so its pour starts none and leaves running whatever already plays.
  if (in.sound.effect)
    playEffect(in.sound.effect, Loop::Forever,
               {.stops_others = false, .music_volume = in.sound.music_volume});
  parkArrow();
  runFrames(this->*in.item, in.frames, 1, in.count, kFrameDelay, call(in.stop));
  // Keeps a second tap from starting the same pour again; `finishPour` turns the touches back on.
  setTouchEnabled(false);
}

void burgerscene2::finishPour(const Ingredient& in) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // The egg started no sound, so there is nothing to stop; the mince stops its sound only while
  // `music` is 1; syrup and pepper stop theirs regardless; the salt, the last pour, also sets the
  // effects volume to 0.
  switch (in.after) {
    case AfterPour::Nothing:
      break;
    case AfterPour::StopIfSound:
      if (music == 1) audio.stopAllEffects();
      break;
    case AfterPour::Stop:
      audio.stopAllEffects();
      break;
    case AfterPour::StopAndMute:
      audio.stopAllEffects();
      audio.setEffectsVolume(0);
      break;
  }
  setTouchEnabled(true);
  this->*in.picked = 0;
  // Takes the used item out of reach, so the touch handler's search finds the next one instead.
  park(this->*in.item);
  for (engine::Sprite* burgerscene2::*shown : in.shows) (this->*shown)->setVisible(true);
  stopAllActions();
  enterStep(in.next_step);
}

// The sprite was built hidden at a scale of `mean(0.1f)`, so it first appears small and then grows
// to `meanFactor()`.
void burgerscene2::show_food() {
  food_mince->setVisible(true);
  food_mince->runAction(engine::ScaleTo::create(1.0f, meanFactor()));
}

void burgerscene2::starttmixer(engine::Node*) {
  // The flag does not mean that the mixer runs, but that it may be switched off: the first tap
  // finds 0 and switches on, and `show_mixerofftext` sets 1 later.
  if (mixer_on == 1) {
    switch_item->setNormalImage(engine::Sprite::create("off.png"));
    setPicture(mixer_light, "red.png");
    stopAction(mixingfood_animate.get());
    stopAction(mixer_animate.get());
    stopAction(rep_food.get());
    stopAction(rep_mixer.get());
    engine::AudioEngine::instance().stopAllEffects();
    // A second tap within the second only updates the interval: the scene changes once.
    const auto leave = [this](float) { move_nextscene(); };
    scheduleOnce("move_nextscene", leave, 1.0f);
    return;
  }
  switch_item->setNormalImage(engine::Sprite::create("on.png"));
  setPicture(mixer_light, "green.png");
  // Without this, a second tap before the flag is set would take the switch-on path again and
  // start the animations twice.
  switch_menu->setEnabled(false);
  start_mixeranim();
  start_mixingfood();
  const auto ask_off = [this](float) { show_mixerofftext(); };
  schedule("show_mixerofftext", ask_off, 1.5f);
}

// The pours' frames and the mixer's pictures, on the scene's page before it is first drawn.
void burgerscene2::preloadLaterPictures() {
  std::vector<LaterPictures> later;
  for (const Ingredient& in : ingredients()) later.push_back({in.frames, 1, in.count});
  // The ranges begin after what is already in use: foodmixer1.png is the picture `food_mixture`
  // was built with, so only 2 to 4 are added.
  later.insert(later.end(), {{"mixer2.png"},
                             {"on.png"},
                             {"green.png"},
                             {"mixeranim%d.png", 3, 4},
                             {"foodmixer%d.png", 2, 4}});
  preload(later);
}

void burgerscene2::start_mixeranim() {
  // Clears the instruction and parks the arrow, as this step has neither.
  enterStep(Due::Mixing);
  startMixing(mixer_head, cycledFrames({"mixeranim3.png", "mixeranim4.png"}, 6, kMixerFrameDelay),
              mixer_animate, rep_mixer);
}

void burgerscene2::start_mixingfood() {
  // The mixture takes the syrup's place in the bowl; the mince and egg pictures stay visible until
  // the scene changes.
  food_syrup->setVisible(false);
  startMixing(food_mixture,
              cycledFrames({"foodmixer1.png", "foodmixer2.png", "foodmixer3.png", "foodmixer4.png"},
                           3, kMixerFrameDelay),
              mixingfood_animate, rep_food);
}

// Each mixing animation restarts the mixer's sound, so it is started twice in a row.
void burgerscene2::startMixing(engine::Sprite* sprite, engine::Animation* frames,
                               engine::RefPtr<engine::Action>& animate,
                               engine::RefPtr<engine::Action>& repeat) {
  // Covers the layer's own touches; the switch is a menu and is disabled separately by
  // `starttmixer`.
  setTouchEnabled(false);
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.stopAllEffects();
  playEffect(kMixerSound, Loop::Forever);
  food_mixture->setVisible(true);
  pepper_dots->setVisible(false);
  parkArrow();
  // Both holders are filled through the references, which lets `starttmixer` stop exactly these
  // actions later.
  loopFrames(sprite, frames, animate, repeat);
}

// Called repeatedly by the timer, so it must bear repeating: each call enters the same step and
// sets the same values. The first call, 1.5 s after switching on, makes the switch usable again.
void burgerscene2::show_mixerofftext() {
  enterStep(Due::SwitchOff);
  setTouchEnabled(true);
  switch_menu->setEnabled(true);
  mixer_on = 1;
}

void burgerscene2::move_nextscene() {
  home_menu->setVisible(false);
  sound_menu->setVisible(false);
  stopBounce(rep_arrow);
  arrow->setVisible(false);
  // Listed as nodes because the switch is a menu item and the others are sprites. The pepper dots
  // need no entry, having been hidden when the mixing began, and the used ingredients are already
  // parked.
  for (engine::Node* n : std::initializer_list<engine::Node*>{
           bowl_back, bowl_front, bowl_middle, switch_item, food_mixture, food_mince, food_egg,
           food_syrup, mixer_light, mixer_base, mixer_head})
    n->setVisible(false);
  moveOnFrom(2);
}

// Uses the value of `step` as the index into the table. `Due::Egg` is 1, so it shows the egg text,
// bounces the arrow from {140, 380} and brings the egg dish to {155, 163}.
void burgerscene2::enterStep(Due step) {
  const Step& s = steps()[static_cast<size_t>(step)];
  instruct(s.text);
  if (s.arrow_parked) {
    parkArrow();
  } else {
    bounce(rep_arrow, s.arrow);
  }
  // Leaving the park position is what makes an item touchable; steps without an item leave the
  // sprites where they are.
  if (s.item) place(this->*s.item, s.item_at);
}

void burgerscene2::parkArrow() {
  // The bounce has to end first, or it would go on moving the arrow away from the park position.
  stopBounce(rep_arrow);
  park(arrow);
}
