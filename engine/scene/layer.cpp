/*
 * Ties a node's time on the stage to its touch and keypad registrations. The enabled flags record
 * what is wanted: a setter changes the registration at once on a running layer, otherwise onEnter
 * reads the flag and registers. onExit removes the registrations but leaves the flags, so a layer
 * that enters again registers again.
 */
#include "engine/scene/layer.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/director.h"
#include "engine/runtime/keypad_dispatcher.h"
#include "engine/runtime/touch_dispatcher.h"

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
  setContentSize(Director::instance().getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool on) {
  if (touch_enabled_ == on) return;
  touch_enabled_ = on;
  if (!isRunning()) return;
  if (on)
    registerWithTouchDispatcher();
  else
    Director::instance().touchDispatcher().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
  if (keypad_enabled_ == on) return;
  keypad_enabled_ = on;
  if (!isRunning()) return;
  if (on)
    Director::instance().keypadDispatcher().addDelegate(this);
  else
    Director::instance().keypadDispatcher().removeDelegate(this);
}

// Mode, priority and swallowing take effect only here, so changing them on a registered layer does
// nothing until it registers again.
void Layer::registerWithTouchDispatcher() {
  auto& d = Director::instance().touchDispatcher();
  if (touch_mode_ == TouchMode::AllAtOnce)
    d.addStandardDelegate(this, touch_priority_);
  else
    d.addTargetedDelegate(this, touch_priority_, swallows_);
}

void Layer::onEnter() {
  // Registering before the children do puts a parent ahead of its children.
  if (touch_enabled_) registerWithTouchDispatcher();
  if (keypad_enabled_) Director::instance().keypadDispatcher().addDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  // The touch dispatcher holds a reference to the layer; this removal lets it go, at the end of
  // the dispatch if one is running.
  if (touch_enabled_) Director::instance().touchDispatcher().removeDelegate(this);
  if (keypad_enabled_) Director::instance().keypadDispatcher().removeDelegate(this);
  Node::onExit();
}

// Claims nothing by default, so a one-by-one layer gets no moves or ends unless it overrides this.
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
