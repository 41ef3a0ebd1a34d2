#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"

// A row of buttons that shares its touches. A plain menu takes touches ahead of everyone and
// keeps those that land on its items, so a strip around it could never be dragged by a
// finger that starts on a button. The panel takes them one at a time at priority 0 without
// swallowing: the same finger presses the button and drags the strip, and the button's
// call-back tells a tap from a drag by the global `temp`. Otherwise it is the engine's menu.
class MenuPanel : public engine::Menu {
 public:
  // The touch priority of the panel and of the strip around it.
  static constexpr int kSharedTouchPriority = 0;

  // Autoreleased. The items up to the first null one, as in `create(a, b, nullptr)`;
  // `create()` builds an empty panel. The panel retains its items.
  template <class... I>
  requires(std::is_convertible_v<I, engine::MenuItem*>&&...) static MenuPanel* create(I... items) {
    return createWithArray(upToNull({static_cast<engine::MenuItem*>(items)...}));
  }
  // Autoreleased; null when the menu cannot be initialised. Null entries are skipped.
  static MenuPanel* createWithArray(const std::vector<engine::MenuItem*>& items);

 protected:
  MenuPanel() = default;
  void registerWithTouchDispatcher() override;

 private:
  static std::vector<engine::MenuItem*> upToNull(std::initializer_list<engine::MenuItem*> items);
};
