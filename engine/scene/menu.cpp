/*
 * Follows one touch over a set of buttons and activates the one under the finger when it lifts.
 * The selected_ pointer is the item shown pressed, null while the finger is off the items, and
 * tracking_ marks a claimed touch. A successful began sets both, moved changes the selection, and
 * ended, cancelled and onExit clear both.
 */
#include "engine/scene/menu.h"

#include <nlohmann/json.hpp>

#include "engine/core/ref_ptr.h"
#include "engine/scene/touch_handlers.h"

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items) {
  auto* m = new Menu();
  if (!m->initWithItems(items)) {
    delete m;
    return nullptr;
  }
  m->autorelease();
  return m;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  setTouchMode(TouchMode::OneByOne);
  setPosition(getContentSize().width / 2, getContentSize().height / 2);
  int z = 0;
  // Null items are skipped without using up a z number.
  for (MenuItem* item : items)
    if (item) addChild(item, z++);
  return true;
}

void Menu::registerWithTouchDispatcher() {
  touchHandlers().addTargetedDelegate(this, kHandlerPriority, true);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  // Starting at minus one padding cancels the extra one added after the last item. Widths 100 and
  // 60 with padding 20 give 180, so x starts at -90 and the centres land at -40 and 60.
  float width = -padding;
  for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
  float x = -width / 2;
  for (Node* c : getChildren()) {
    const float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

bool Menu::reactsToTouches() const {
  if (!enabled_) return false;
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  const Vec2 world = touch->getLocation();
  // Goes backwards, so that of overlapping items the one later in drawing order wins.
  for (auto it = getChildren().rbegin(); it != getChildren().rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (item->rect().containsPoint(item->convertToNodeSpace(world))) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // A second finger is refused while the first is tracked.
  if (tracking_ || !reactsToTouches()) return false;
  selected_ = itemForTouch(touch);
  if (!selected_) return false;
  selected_->selected();
  tracking_ = true;
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  MenuItem* now = itemForTouch(touch);
  if (now == selected_) return;
  if (selected_) selected_->unselected();
  selected_ = now;
  if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  tracking_ = false;
  // The finger may lift elsewhere than its last move, and the menu may have been hidden or
  // disabled meanwhile: what counts is the item under it now.
  RefPtr<MenuItem> item(reactsToTouches() ? itemForTouch(touch) : nullptr);
  // The item is already looked up and retained, so a call-back that removes it cannot free it
  // while activate runs.
  if (selected_) selected_->unselected();
  selected_ = nullptr;
  if (item) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
  tracking_ = false;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
}

void Menu::onEnter() {
  const Size before = getContentSize();
  Layer::onEnter();
  // Built before it knew its stage, it was centred on the default size; still there, it
  // moves to the centre of the stage's.
  const Size now = getContentSize();
  if (now != before && getPosition() == Vec2(before.width / 2, before.height / 2))
    setPosition(now.width / 2, now.height / 2);
}

void Menu::onExit() {
  if (selected_) selected_->unselected();
  selected_ = nullptr;
  // Left true, this would make onTouchBegan refuse every touch after the menu enters again.
  tracking_ = false;
  Layer::onExit();
}

void Menu::dumpFields(nlohmann::json& out) const {
  Layer::dumpFields(out);
  out["enabled"] = enabled_;
}

}  // namespace engine
