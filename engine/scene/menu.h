#pragma once

#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/menu_item.h"

namespace engine {

// A layer of buttons. Registered as a targeted handler at priority -128 that swallows the
// touches it claims. Items sit at (0, 0) unless laid out, so a one-item menu's position is
// its button's centre; a menu nobody places stands at the centre of the stage. An item reacts only
// when it, the menu and every ancestor are visible and both are enabled. Down on an item selects
// it, moving changes the selection, lifting activates the item under the finger.
class Menu : public Layer {
 public:
  static constexpr int kHandlerPriority = -128;
  static Menu* create(const std::vector<MenuItem*>& items);
  template <class... I>
  static Menu* create(MenuItem* first, I*... rest) {
    return create(std::vector<MenuItem*>{first, rest...});
  }
  bool initWithItems(const std::vector<MenuItem*>& items);

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  // One row, `padding` between items, centred on the menu's origin.
  void alignItemsHorizontallyWithPadding(float padding);

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onEnter() override;
  void onExit() override;

 protected:
  Menu() = default;
  void registerWithTouchDispatcher() override;
  MenuItem* itemForTouch(Touch* touch) const;
  void dumpFields(nlohmann::json& out) const override;

 private:
  bool reactsToTouches() const;
  MenuItem* selected_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
