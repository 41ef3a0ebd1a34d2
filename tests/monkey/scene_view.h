#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"

// The running scene as a player sees it, read from the harness's dump (the same JSON a
// `dump` line of the runner prints): every node with its box on the screen in design units,
// whether it shows (itself and every ancestor visible) and what a player can tell about it.
// Boxes follow the engine's rule: layers and scenes are placed by their corner, everything
// else by its anchor point.
struct SeenNode {
  std::string type;
  std::string name;
  std::string texture;  // sprites: the picture's file name
  std::string text;     // labels
  engine::Rect box;     // on the screen, design units
  engine::Vec2 at;      // the node's position on the screen (its anchor point's place)
  // The same in the space of the scene's layer: where the game scenes' own touch tests look
  // (they take the screen point as a layer point, also while the layer is shrunk).
  engine::Rect layer_box;
  engine::Vec2 layer_at;
  bool shown = false;
  bool item = false;     // a menu item (or a menu): it has an `enabled` flag
  bool enabled = false;  // items and menus
  bool layer = false;    // a layer: it has a `touch` flag
  int actions = 0;
  int depth = 0;
};

class SceneView {
 public:
  // `error` is set when `json` is not a dump of a scene (the view is then empty) or when a
  // node has a field that is not a number (a value that is not finite).
  static SceneView parse(const std::string& json, std::string* error);

  // The class of the scene's layer (the game's scene class); "" when it has none.
  const std::string& layerType() const { return layer_type_; }
  // The scene's layer itself; null when it has none.
  const SeenNode* layer() const { return layer_ < 0 ? nullptr : &nodes_[layer_]; }
  const std::vector<SeenNode>& nodes() const { return nodes_; }
  // The first node of that name, or null.
  const SeenNode* find(const std::string& name) const;
  // Whether the node is shown and some of it lies on the screen.
  static bool onScreen(const SeenNode& n);
  // The text of the scene's instruction line ("" when it has none).
  std::string instruction() const;

 private:
  std::string layer_type_;
  int layer_ = -1;
  std::vector<SeenNode> nodes_;
};
