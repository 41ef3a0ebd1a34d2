#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/node.h"
#include "kit/scene_rows.h"

class MenuPanel;
class SlidingLayer;

// The tables of a scene's scrolling strips (SceneFrame::buildItems, buildNumberedItems,
// buildStrip): the buttons that go into a strip, and the strip itself, a SlidingLayer holding
// one MenuPanel row of those buttons.

// One strip button: an image button whose normal and pressed pictures are one file, kept in
// its member and named after it.
struct ItemRow {
  engine::ImageMenuItem** item = nullptr;
  const char* name = "";
  const char* picture = "";
  engine::MenuItem::Callback callback;
  Scale scale;
};

// A horizontal strip of one row of buttons. The panel is sized after one of its buttons
// (`count` times its unscaled picture by the factors), its buttons are laid out in one row
// `gap` × sy apart, and it sits centred in the strip; the strip moves inside `view`. Sizes,
// places and the view are design units, placed with the factors.
struct StripRow {
  SlidingLayer** strip = nullptr;  // where the strip is kept (a scene global)
  const char* name = "";           // the node names of the strip and of its panel
  MenuPanel** panel = nullptr;
  const char* panel_name = "";
  std::vector<engine::ImageMenuItem*> buttons;  // left to right
  const engine::ImageMenuItem* sized_by = nullptr;
  engine::Size size;  // the strip's content
  engine::Rect view;  // the window it moves in
  float gap = 0;
  Place at;
  int tag = engine::Node::kNoTag;
  int z = 0;
};
