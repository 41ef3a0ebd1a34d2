/*
 * Builds a menu from a list of items and registers it for touches at the priority it shares with
 * the strip around it.
 */
#include "widgets/MenuPanel.h"

#include "engine/runtime/director.h"
#include "engine/runtime/touch_dispatcher.h"

MenuPanel* MenuPanel::createWithArray(const std::vector<engine::MenuItem*>& items) {
  auto* panel = new MenuPanel();
  if (!panel->initWithItems(items)) {
    // Not yet autoreleased at this point, so a failed panel has to be deleted by hand.
    delete panel;
    return nullptr;
  }
  return engine::autoreleased(panel);
}

std::vector<engine::MenuItem*> MenuPanel::upToNull(std::initializer_list<engine::MenuItem*> items) {
  std::vector<engine::MenuItem*> out;
  for (engine::MenuItem* item : items) {
    if (!item) break;
    out.push_back(item);
  }
  return out;
}

void MenuPanel::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kSharedTouchPriority,
                                                                     false);
}
