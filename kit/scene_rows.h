#pragma once

#include <functional>

#include "engine/render/renderer.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"

// The rows of a scene's construction table. Each scene writes its table as one literal array
// of rows, in the order the nodes are added, and the scene frame builds it (SceneFrame::build):
// a row makes the node, names it after the member that keeps it (the name in dumps), places,
// scales, shows or hides it and adds it at its z-order.

// Where a node stands: a design point, placed with the scene factors, or a raw point used
// unchanged (the park position and the other far-off places).
struct Place {
  float x = 0, y = 0;
  bool raw = false;
};

// A point of a scene's layout header (plain numbers that the asset step shares), as a design
// point placed with the factors.
template <class LayoutPoint>
constexpr Place layoutPlace(LayoutPoint p) {
  return {p.x, p.y};
}

// Objects that are not due wait here, far outside the screen, instead of being hidden.
inline constexpr Place kPark{20000, 20000, true};
// Full-screen pictures stand at the centre of the design space.
inline constexpr Place kScreenCentre{384, 512};

// How a node is scaled: by the factors (sx on X, sy on Y), by their mean (sx + sy) / 2, each
// times a number per axis, or by fixed values.
struct Scale {
  enum class Kind { Factors, Mean, Fixed };
  Kind kind = Kind::Factors;
  float kx = 1, ky = 1;
};

constexpr Scale factors() { return {Scale::Kind::Factors, 1, 1}; }
constexpr Scale mean(float k = 1) { return {Scale::Kind::Mean, k, k}; }
constexpr Scale mean(float kx, float ky) { return {Scale::Kind::Mean, kx, ky}; }
constexpr Scale fixed(float value) { return {Scale::Kind::Fixed, value, value}; }

// An arrow bounce: the arrow is set at `from`, then moves for ever to `a` and back to `b`.
struct Bounce {
  Place from, a, b;
};

inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;

// One row: a sprite of a picture, a one-picture button in its own one-item menu, a black
// text label in the game's font, or a step that builds other nodes than one of these (a
// strip's buttons). `also` runs once the node is built and added (a row's extra rule, such as
// setting a sound button's pictures); for a step it is the step, with no node.
struct Row {
  enum class Kind { Sprite, Button, Label, Step };
  Kind kind = Kind::Sprite;
  const char* name = "";            // the member's name; buttons add "_item" and "_menu"
  const char* item_name = nullptr;  // a button item named otherwise (itemNamed)
  const char* picture = "";         // the label's text for labels
  Place at;                         // a button's place is its menu's
  Scale scale;                      // a button's scale is its item's
  bool visible = kShown;
  bool enabled = true;  // a button's menu takes touches
  int z = 0;            // a button's z-order is its menu's
  engine::Sprite** sprite = nullptr;
  engine::ImageMenuItem** item = nullptr;
  engine::Menu** menu = nullptr;
  engine::MenuItem::Callback callback;
  engine::Label** label = nullptr;
  float font_size = 0;
  std::function<void(engine::Node*)> also;
};

inline Row sprite(engine::Sprite** member, const char* name, const char* picture, Place at,
                  Scale scale = factors(), bool visible = kShown, int z = 0) {
  Row r;
  r.kind = Row::Kind::Sprite;
  r.sprite = member;
  r.name = name;
  r.picture = picture;
  r.at = at;
  r.scale = scale;
  r.visible = visible;
  r.z = z;
  return r;
}

// The same sprite row drawn with another blend function.
inline Row blended(Row r, engine::BlendFunc blend) {
  r.also = [blend](engine::Node* node) { static_cast<engine::Sprite*>(node)->setBlendFunc(blend); };
  return r;
}

inline Row button(engine::ImageMenuItem** item, engine::Menu** menu, const char* name,
                  const char* picture, engine::MenuItem::Callback callback, Place at, Scale scale,
                  int z = 0) {
  Row r;
  r.kind = Row::Kind::Button;
  r.item = item;
  r.menu = menu;
  r.name = name;
  r.picture = picture;
  r.callback = std::move(callback);
  r.at = at;
  r.scale = scale;
  r.z = z;
  return r;
}

// The same button row with its menu disabled until the scene enables it.
inline Row disabled(Row r) {
  r.enabled = false;
  return r;
}

inline Row label(engine::Label** member, const char* name, const char* text, float size, Place at,
                 int z = 0) {
  Row r;
  r.kind = Row::Kind::Label;
  r.label = member;
  r.name = name;
  r.picture = text;
  r.font_size = size;
  r.at = at;
  r.z = z;
  return r;
}

// A button row whose item keeps another name than "<name>_item" (a member such as
// `stove_button` in `stove_menu`).
inline Row itemNamed(Row r, const char* item_name) {
  r.item_name = item_name;
  return r;
}

// A row that makes no node of its own: `step` builds what the table names at this place.
inline Row step(const char* name, std::function<void()> step) {
  Row r;
  r.kind = Row::Kind::Step;
  r.name = name;
  r.also = [step = std::move(step)](engine::Node*) { step(); };
  return r;
}
