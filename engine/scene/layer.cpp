/*
 * Connects a node to its stage's touch and back-key dispatchers. The setters record what the layer
 * wants, and onEnter and onExit turn that into registration and removal; while the layer is
 * running, switching touches or keys takes effect at once. The touch and key handlers are empty
 * here, for subclasses to override.
 */
#include "engine/scene/layer.h"

#include <nlohmann/json.hpp>

#include "engine/scene/key_handlers.h"
#include "engine/scene/node_stage.h"
#include "engine/scene/touch_handlers.h"

namespace engine {

Layer* Layer::create() {
  auto* l = new Layer();
  if (!l->init()) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
  fillStage();
  return true;
}

void Layer::setTouchEnabled(bool on) {
  if (touch_enabled_ == on) return;
  touch_enabled_ = on;
  // A node keeps its stage pointer after leaving, so isRunning is tested too. Off the stage only
  // the flag changes, and onEnter registers later.
  if (!isRunning() || !getStage()) return;
  if (on)
    registerWithTouchDispatcher();
  else
    touchHandlers().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
  if (keypad_enabled_ == on) return;
  keypad_enabled_ = on;
  if (!isRunning() || !getStage()) return;
  if (on)
    getStage()->keyHandlers().addDelegate(this);
  else
    getStage()->keyHandlers().removeDelegate(this);
}

TouchHandlers& Layer::touchHandlers() { return getStage()->touchHandlers(); }

void Layer::registerWithTouchDispatcher() {
  // Mode, priority and swallowing are used only at registration, so changing them on a registered
  // layer does not alter that registration.
  if (touch_mode_ == TouchMode::AllAtOnce)
    touchHandlers().addStandardDelegate(this, touch_priority_);
  else
    touchHandlers().addTargetedDelegate(this, touch_priority_, swallows_);
}

void Layer::onEnter() {
  // Registering before the children do puts a parent ahead of its children.
  if (NodeStage* stage = getStage()) {
    if (touch_enabled_) registerWithTouchDispatcher();
    if (keypad_enabled_) stage->keyHandlers().addDelegate(this);
  }
  Node::onEnter();
}

void Layer::onExit() {
  // The layer leaves the dispatchers before Node::onExit takes its children off the stage.
  if (NodeStage* stage = getStage()) {
    if (touch_enabled_) stage->touchHandlers().removeDelegate(this);
    if (keypad_enabled_) stage->keyHandlers().removeDelegate(this);
  }
  Node::onExit();
}

// False leaves the touch unclaimed.
bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}
void Layer::keyBackClicked() {}

void Layer::dumpFields(nlohmann::json& out) const { out["touch"] = touch_enabled_; }

}  // namespace engine
