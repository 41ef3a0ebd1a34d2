#include "tests/monkey/nudges.h"

#include <cmath>
#include <vector>

namespace {

using engine::Vec2;

constexpr float kParked = 10000;  // anything beyond waits at the park position

Move waitAMoment() { return {"wait 0.5"}; }

std::string point(const char* command, Vec2 p) { return RandomMoves::line(command, {p.x, p.y}); }

Move tapAt(Vec2 p, double settle = 0.2) {
  return {point("tap", p), RandomMoves::line("wait", {settle})};
}

// A finger carries something from `a` to `b` in ten moves, as the scripts do.
Move carry(Vec2 a, Vec2 b) {
  return {RandomMoves::line("drag", {a.x, a.y, b.x, b.y, 10}), "frames 6"};
}

bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 3 && std::fabs(a.y - b.y) < 3; }

bool waiting(const SeenNode* n) {
  return !n || !n->shown || n->layer_at.x > kParked || n->layer_at.y > kParked;
}

Vec2 centre(const engine::Rect& r) { return {r.midX(), r.midY()}; }

// A button (a menu item in its menu) is pressed where the screen shows it, once both take
// touches.
Move press(const SceneView& v, const std::string& item, const std::string& menu) {
  const SeenNode* n = v.find(item);
  const SeenNode* m = v.find(menu);
  if (!n || !m || !n->shown || !n->enabled || !m->enabled) return waitAMoment();
  return tapAt(centre(n->box), 0.5);
}

}  // namespace

// A home button squeezed flat by the view scale cannot be pressed; the back key leads home
// as well.
Move Nudges::home(const SceneView& v) {
  const SeenNode* n = v.find("home_item");
  if (n && SceneView::onScreen(*n) && n->box.size.height >= 8) return tapAt(centre(n->box), 0.5);
  return {"back", "frames 2"};
}

void Nudges::enter(const std::string& scene_class) {
  scene_ = scene_class;
  layers_ = 0;
  bites_ = 0;
}

Move Nudges::next(const SceneView& v) {
  if (v.layerType() != scene_) enter(v.layerType());
  // A scene squeezed by the view scale shows its buttons where no finger can press them; the
  // host gives the room back first (99 asks for the full height).
  const SeenNode* layer = v.layer();
  if (layer && layer->box.size.height < 600 && layer->actions == 0) return {"host ScaleMyView 99"};
  if (scene_ == "SplashActivity") return splash(v);
  if (scene_ == "HelloWorld") return menu(v);
  if (scene_ == "burgerscene1") return board(v);
  if (scene_ == "burgerscene2") return bowl(v);
  if (scene_ == "burgerscene3") return stove(v);
  if (scene_ == "burgerscene4") return assembly(v);
  return waitAMoment();
}

// The splash and the menu test their touches where the screen shows them.
Move Nudges::splash(const SceneView& v) {
  const SeenNode* sign = v.find("play_sign");
  return sign ? tapAt(centre(sign->box)) : waitAMoment();
}

Move Nudges::menu(const SceneView& v) {
  const SeenNode* sign = v.find("start_sign");
  return sign ? tapAt(sign->at) : waitAMoment();
}

// A downward stroke across the cut line the arrow stands on.
Move Nudges::board(const SceneView& v) {
  const SeenNode* arrow = v.find("arrow");
  if (waiting(arrow) || arrow->layer_at.x < 0 || arrow->layer_at.x > 768) return waitAMoment();
  const float x = arrow->layer_at.x;
  return {RandomMoves::line("drag", {x, 700, x, 300, 10}), "frames 6"};
}

// The ingredient that has come is carried to its place beside the bowl and tapped there;
// then the mixer head is tapped and the switch pressed when the text asks.
Move Nudges::bowl(const SceneView& v) {
  struct Ingredient {
    const char* name;
    Vec2 pour_at;
  };
  static const Ingredient kIngredients[] = {{"mince_bowl", {320, 300}},
                                            {"egg_dish", {330, 300}},
                                            {"syrup_bottle", {320, 325}},
                                            {"pepper_bottle", {345, 325}},
                                            {"salt_bottle", {345, 325}}};
  for (const Ingredient& in : kIngredients) {
    const SeenNode* n = v.find(in.name);
    if (waiting(n)) continue;
    if (n->actions > 0) return waitAMoment();  // pouring
    if (near(n->layer_at, in.pour_at)) return tapAt(in.pour_at, 0.5);
    return carry(n->layer_at, in.pour_at);
  }
  const std::string text = v.instruction();
  if (text == "Tap on the mixture") {
    const SeenNode* head = v.find("mixer_head");
    return head ? tapAt(head->layer_at) : waitAMoment();
  }
  if (text == "switch on the mixture" || text == "switch off the mixture")
    return press(v, "switch_item", "switch_menu");
  return waitAMoment();
}

// The stove's path follows its instruction line: the knob, each patty into the pan, salted
// and peppered (each bottle carried to the pan and tapped there) and back to its plate
// place, then the onion pieces the same way, and the knob again.
Move Nudges::stove(const SceneView& v) {
  static const Vec2 kPlate[3] = {{420, 873}, {530, 873}, {641, 873}};
  static const Vec2 kOnionsInPan[3] = {{340, 490}, {490, 490}, {410, 350}};
  static const Vec2 kPouring{288, 515};
  const std::string text = v.instruction();
  const auto piece = [&v](const char* group, int n) { return v.find(group + std::to_string(n)); };
  const auto bottle = [&](const char* name) -> Move {
    const SeenNode* b = v.find(name);
    if (waiting(b) || b->actions > 0) return waitAMoment();
    if (near(b->layer_at, kPouring)) return tapAt(kPouring, 2);
    return carry(b->layer_at, kPouring);
  };
  if (text == "Switch on the stove" || text == "Switch off the stove")
    return press(v, "stove_button", "stove_menu");
  if (text == "Tap on the salt bottle") return bottle("salt_bottle");
  if (text == "Tap on the pepper bottle") return bottle("pepper_bottle");
  if (text == "Tap to pour") return tapAt(kPouring, 2);
  for (int n = 1; n <= 3; ++n) {
    const SeenNode* raw = piece("small_tikki", n);
    const SeenNode* fried = piece("big_tikki", n);
    const SeenNode* onion = piece("small_onion", n);
    const SeenNode* fried_onion = piece("big_onion", n);
    if (text == "Drag the patty into the pan" && !waiting(raw) &&
        raw->texture == "tikki_small1.png")
      return carry(raw->layer_at, {420, 420});
    if (text == "Drag patty back \n to the container" && !waiting(fried))
      return carry(fried->layer_at, kPlate[n - 1]);
    if (text == "Drag onion pieces into pan" && !waiting(onion) && onion->actions == 0 &&
        onion->texture == "onion_small1.png" && onion->layer_at.x < 768)
      return carry(onion->layer_at, kOnionsInPan[n - 1]);
    if (text == "Drag onion pieces back \n to the container" && !waiting(fried_onion))
      return carry(fried_onion->layer_at, kPlate[n - 1]);
  }
  return waitAMoment();
}

// A few layers from the ingredient strip, the done button, then bites into the picture
// (each drag ends where the next touch bites), then home.
Move Nudges::assembly(const SceneView& v) {
  const bool eating = v.find("snapshot") != nullptr;
  if (!eating) {
    if (layers_ < 4) {
      // The ingredient buttons the strip shows whole, a different one each time.
      std::vector<Vec2> shown;
      for (const char* item : {"tikki_item", "cheese_item", "tomato_item", "onion_item",
                               "kakdi_item", "leaf_item", "chicken_item"}) {
        const SeenNode* n = v.find(item);
        if (!n || !SceneView::onScreen(*n) || !n->enabled) continue;
        const Vec2 c = centre(n->box);
        if (c.x >= 20 && c.x <= 748 && c.y >= 815 && c.y <= 920) shown.push_back(c);
      }
      if (!shown.empty()) return tapAt(shown[static_cast<size_t>(layers_++) % shown.size()]);
    }
    if (v.find("done_item")) return press(v, "done_item", "done_menu");
    return home(v);
  }
  if (bites_ < 10) {
    static const Vec2 kBites[] = {{400, 430}, {330, 470}, {440, 380}, {300, 330}, {380, 540},
                                  {420, 480}, {340, 410}, {390, 350}, {360, 450}, {410, 400}};
    const Vec2 to = kBites[bites_++];
    return {RandomMoves::line("drag", {600, 100, to.x, to.y, 5}), "tap 600 100", "frames 2"};
  }
  return home(v);
}
