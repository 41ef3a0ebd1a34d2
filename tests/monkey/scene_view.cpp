/*
 * Turns the JSON text of a scene dump into a flat list of nodes that moves can be aimed at.
 * `parse` checks the outer shape, then `walk` goes depth first, handing transforms and visibility
 * down from parent to child, so a parent stands before its children in the list. The lookups scan
 * that list in the same order.
 */
#include "tests/monkey/scene_view.h"

#include <nlohmann/json.hpp>

namespace {

using engine::AffineTransform;
using nlohmann::json;

constexpr engine::Rect kScreen{0, 0, 768, 1024};

// A missing or non-numeric value reads as 0, so a node without `sx` collapses to no width;
// `badNumber` is what reports it.
float number(const json& n, const char* key) {
  const auto it = n.find(key);
  return it != n.end() && it->is_number() ? it->get<float>() : 0.f;
}

std::string text(const json& n, const char* key) {
  const auto it = n.find(key);
  return it != n.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const json& n, const char* key) {
  const auto it = n.find(key);
  return it != n.end() && it->is_boolean() && it->get<bool>();
}

// Layers (they carry `touch`) and scenes are placed by their corner.
bool placedByCorner(const json& n) {
  const std::string type = text(n, "type");
  return n.contains("touch") || type == "Scene" || type.rfind("Transition", 0) == 0;
}

// The content is shifted to put its pivot at the origin, scaled, turned, then moved into place.
// With w 100, ax 0.5, x 200 and scale 1 a node spans 150 to 250; placed by its corner, 200 to 300.
AffineTransform toParent(const json& n) {
  const engine::Vec2 pivot(number(n, "ax") * number(n, "w"), number(n, "ay") * number(n, "h"));
  engine::Vec2 origin(number(n, "x"), number(n, "y"));
  if (placedByCorner(n)) origin = origin + pivot;
  return AffineTransform::translation(origin.x, origin.y) *
         AffineTransform::rotationCW(number(n, "rot")) *
         AffineTransform::scaling(number(n, "sx"), number(n, "sy")) *
         AffineTransform::translation(-pivot.x, -pivot.y);
}

// `in_layer` is the parent's transform into the scene layer's space (the scene's own
// layer, at depth 1, is the identity there).
// A dump writes a number that is not finite as null.
std::string badNumber(const json& n) {
  for (const char* key : {"x", "y", "w", "h", "ax", "ay", "sx", "sy", "rot"}) {
    const auto it = n.find(key);
    if (it == n.end() || !it->is_number())
      return "node '" + text(n, "name") + "' of type " + text(n, "type") + " has no number in " +
             key;
  }
  return "";
}

void walk(const json& n, const AffineTransform& parent, const AffineTransform& in_layer,
          bool parent_shown, int depth, std::vector<SeenNode>* out, std::string* error) {
  // Only the first bad number is kept, and the walk still goes on to list the remaining nodes.
  if (error->empty()) *error = badNumber(n);
  const AffineTransform world = parent * toParent(n);
  const AffineTransform layer = depth <= 1 ? world : in_layer * toParent(n);
  SeenNode s;
  s.type = text(n, "type");
  s.name = text(n, "name");
  s.texture = text(n, "texture");
  s.text = text(n, "text");
  const engine::Rect content(0, 0, number(n, "w"), number(n, "h"));
  const engine::Vec2 pivot(number(n, "ax") * number(n, "w"), number(n, "ay") * number(n, "h"));
  s.box = world.apply(content);
  s.at = world.apply(pivot);
  s.layer_box = layer.apply(content);
  s.layer_at = layer.apply(pivot);
  s.shown = parent_shown && flag(n, "visible");
  // The key's presence counts, not its value: a disabled button is still an item.
  s.item = n.contains("enabled");
  s.enabled = flag(n, "enabled");
  s.layer = n.contains("touch");
  s.actions = static_cast<int>(number(n, "actions"));
  s.depth = depth;
  const bool shown = s.shown;
  out->push_back(std::move(s));
  const auto kids = n.find("children");
  if (kids == n.end() || !kids->is_array()) return;
  // Children of a depth 1 node start afresh, so its own place and scale stay out of `layer_at`.
  // With a layer slid to x 768, a child at x 100 has `at.x` 868 but `layer_at.x` 100.
  const AffineTransform children_in_layer = depth == 1 ? AffineTransform::identity() : layer;
  for (const json& child : *kids)
    walk(child, world, children_in_layer, shown, depth + 1, out, error);
}

}  // namespace

SceneView SceneView::parse(const std::string& dump, std::string* error) {
  SceneView view;
  // With exceptions off, malformed text comes back as a discarded value.
  const json tree = json::parse(dump, nullptr, false);
  if (tree.is_discarded() || !tree.is_object()) {
    *error = "the dump is not a JSON object";
    return view;
  }
  if (tree.empty()) return view;  // before the first scene
  if (!tree.contains("type") || !tree.contains("children")) {
    *error = "the dump has no type or no children";
    return view;
  }
  // `walk` writes only to an empty `error`, so the caller must pass it in empty.
  walk(tree, AffineTransform::identity(), AffineTransform::identity(), true, 0, &view.nodes_,
       error);
  for (size_t i = 0; i < view.nodes_.size(); ++i) {
    if (view.nodes_[i].depth == 1 && view.nodes_[i].layer) {
      view.layer_type_ = view.nodes_[i].type;
      view.layer_ = static_cast<int>(i);
      break;
    }
  }
  return view;
}

// Names may repeat: the first in dump order wins. The pointer leads into this view's own list and
// must not outlive it.
const SeenNode* SceneView::find(const std::string& name) const {
  for (const SeenNode& n : nodes_)
    if (n.name == name) return &n;
  return nullptr;
}

bool SceneView::onScreen(const SeenNode& n) {
  return n.shown && n.box.size.width > 0 && n.box.size.height > 0 && n.box.intersectsRect(kScreen);
}

std::string SceneView::instruction() const {
  const SeenNode* line = find("instruction");
  return line ? line->text : std::string();
}
