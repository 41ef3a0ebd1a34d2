/*
 * Turns the strip tables into nodes in two stages: the button builders create named, scaled items
 * and hand back bare pointers, then buildStrip lines those up in a panel and puts the panel in a
 * sliding strip. A StripRow holds copies of the pointers, so it has to be filled after its buttons
 * are built.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "kit/scene_frame.h"
#include "widgets/MenuPanel.h"
#include "widgets/SlidingLayer.h"

void SceneFrame::buildItems(std::span<const ItemRow> rows) const {
  for (const ItemRow& row : rows) {
    engine::ImageMenuItem* item =
        engine::ImageMenuItem::create(row.picture, row.picture, row.callback);
    item->setName(row.name);
    applyScale(item, row.scale);
    if (row.item) *row.item = item;
  }
}

void SceneFrame::buildNumberedItems(std::span<engine::ImageMenuItem*> items, const char* name,
                                    const char* pattern, int first,
                                    const engine::MenuItem::Callback& callback,
                                    Scale (*scale)(int number)) const {
  for (size_t i = 0; i < items.size(); ++i) {
    // The number goes into the picture, the tag and the scale, while the name takes the index:
    // with `first` 1, item 0 of "burgerbtn%d.png" shows burgerbtn1.png, has tag 1 and a name
    // ending in 0.
    const int number = first + static_cast<int>(i);
    char picture[128];
    std::snprintf(picture, sizeof picture, pattern, number);
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, callback);
    item->setName(name + std::to_string(i));
    item->setTag(number);
    applyScale(item, scale(number));
    items[i] = item;
  }
}

void SceneFrame::buildStrip(const StripRow& row) {
  MenuPanel* panel = MenuPanel::createWithArray(
      std::vector<engine::MenuItem*>(row.buttons.begin(), row.buttons.end()));
  if (!panel) return;
  panel->setName(row.panel_name);
  const engine::Size button = row.sized_by ? row.sized_by->getContentSize() : engine::Size();
  // Five buttons 100 wide at sx 0.5 give a content width of 250.
  const engine::Size content(static_cast<float>(row.buttons.size()) * button.width * sx,
                             button.height * sy);
  panel->setContentSize(content);
  panel->alignItemsHorizontallyWithPadding(row.gap * sy);

  const engine::Rect view(row.view.origin.x * sx, row.view.origin.y * sy, row.view.size.width * sx,
                          row.view.size.height * sy);
  SlidingLayer* strip =
      SlidingLayer::create(SlideHorizontal, engine::Size(row.size.width * sx, row.size.height * sy),
                           view, engine::Color4B{0, 0, 0, 0});
  if (!strip) return;
  strip->setName(row.name);
  strip->addChildWithSize(panel, content, AlignCenter);
  place(strip, row.at);
  if (row.tag != engine::Node::kNoTag) strip->setTag(row.tag);
  addChild(strip, row.z);
  // Written last, so a failed create above leaves both globals as they were.
  if (row.panel) *row.panel = panel;
  if (row.strip) *row.strip = strip;
}
