/*
 * Runs a draggable strip whose touch handlers and per-frame `update` share its position,
 * `dragging`, `velocity` and `edge_state`. A move shifts the strip at once and marks it as
 * dragged; `update` then only samples the speed from the position. After the release the same
 * `update` either lets that speed fade or, with an end inside the window, returns the strip to
 * that end. Adding a child restacks and repositions the strip, so the edge state starts over
 * there.
 */
#include "widgets/SlidingLayer.h"

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/touch_dispatcher.h"
#include "globals/globals.h"
#include "widgets/MenuPanel.h"

namespace {
// Part of the speed kept each frame: a glide released at 10 drops below 0.1, where `round` ends
// it, after about 113 frames.
constexpr float kGlideKeep = 0.96f;
// A strip dragged 12 units between two frames gets a speed of 6.
constexpr float kSampleShare = 0.5f;
}  // namespace

SlidingLayer* SlidingLayer::create(SlideDirection direction, engine::Size size, engine::Rect view,
                                   engine::Color4B color) {
  auto* strip = new SlidingLayer();
  if (!strip->initSlidingLayer(direction, size, view, color)) {
    // Not yet autoreleased at this point, so a failed strip has to be deleted by hand.
    delete strip;
    return nullptr;
  }
  return engine::autoreleased(strip);
}

bool SlidingLayer::initSlidingLayer(SlideDirection dir, engine::Size size, engine::Rect view,
                                    engine::Color4B color) {
  if (!initWithColor(color)) return false;
  direction = dir;
  setContentSize(size);
  dragging = false;
  last_pos = 0;
  velocity = 0;
  edge_state = 0;
  view_rect = view;
  child_count = 0;
  // Margins follow the window, not the strip: a 1000 by 400 view gives 40 at the sides and 10 at
  // top and bottom.
  margin_y = static_cast<float>(static_cast<double>(view.size.height) * 0.025);
  margin_x = static_cast<float>(static_cast<double>(view.size.width) * 0.04);
  if (direction == SlideVertical)
    setPosition(view.origin.x, view.size.height - size.height);
  else
    setPosition(view.origin.x, view.origin.y);
  scheduleUpdate();
  setTouchEnabled(true);
  return true;
}

void SlidingLayer::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(
      this, MenuPanel::kSharedTouchPriority, false);
}

void SlidingLayer::addChildWithSize(engine::Node* node, engine::Size size, Alignment alignment) {
  if (!node || node->getParent()) {
    engine::log("SlidingLayer::addChildWithSize: no node, or the node already has a parent");
    return;
  }
  edge_state = 0;
  const float room = getContentSize().height;
  float stacked = 0;
  // Earlier children count with their own content height, not with the `size` passed for them, so
  // the two should agree or slots overlap or leave gaps.
  for (int tag = 0; tag < child_count; ++tag)
    if (const engine::Node* c = getChildByTag(tag)) stacked += c->getContentSize().height;
  const float need = 2 * margin_y + size.height + stacked;
  if (room < need) {
    setContentSize(engine::Size(getContentSize().width, need));
    // Positions are measured from the bottom, so growth must lift the earlier children by the same
    // amount to keep their distance from the top.
    for (engine::Node* c : getChildren())
      c->setPosition(c->getPositionX(), c->getPositionY() + need - room);
  }

  const engine::Size strip = getContentSize();
  float y = (strip.height - margin_y) - size.height * 0.5f;
  // Must run before `addChild`, or the new node's own height would be subtracted too. With a
  // height of 400, a margin of 10, one child 50 high and a new slot of 80, y is 400 - 10 - 40 - 50
  // = 300.
  for (const engine::Node* c : getChildren()) y -= c->getContentSize().height;
  // Anchor and x of each alignment, in the order of `Alignment`; y is the slot's middle.
  struct Slot {
    engine::Vec2 anchor;
    float x;
  };
  const float middle = strip.width * 0.5f;
  const Slot slots[] = {{{0.5f, 0.5f}, middle},
                        {{0, 0.5f}, margin_x},
                        {{1, 0.5f}, strip.width - margin_x},
                        {{0.5f, 1}, middle},
                        {{0.5f, 0}, middle}};
  // Guards the table index; a node with another alignment value is still added, with its anchor
  // and position untouched.
  if (alignment >= AlignCenter && alignment <= AlignBottom) {
    node->setAnchorPoint(slots[alignment].anchor);
    node->setPosition(slots[alignment].x, y);
  }
  addChild(node, 0, child_count);
  ++child_count;
  setPosition(getPositionX(), view_rect.size.height - strip.height);
}

float SlidingLayer::round(float value) {
  const double v = value;
  // An exact 0 matches neither range, so it leaves `edge_state` alone; only a small non-zero speed
  // such as 0.05 clears it.
  if ((v > 0 && v < 0.1) || (v < 0 && v > -0.1)) {
    edge_state = 0;
    return 0;
  }
  return value;
}

bool SlidingLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  if (!view_rect.containsPoint(at) || !isOnScreen()) return false;
  // Starting point for the first move's delta. `dragging` stays false until that move, so a mere
  // press does not halt a glide.
  last_touch = at;
  return true;
}

bool SlidingLayer::isOnScreen() const {
  const engine::Size win = engine::Director::instance().getWinSize();
  const engine::Size size = getContentSize();
  return nodeToWorldTransform()
      .apply(engine::Rect(0, 0, size.width, size.height))
      .intersectsRect(engine::Rect(0, 0, win.width, win.height));
}

void SlidingLayer::onTouchMoved(engine::Touch* touch) {
  dragging = true;
  const engine::Vec2 at = touch->getLocation();
  if (direction == SlideHorizontal)
    setPosition(getPositionX() + (at.x - last_touch.x), getPositionY());
  else
    setPosition(getPositionX(), getPositionY() + (at.y - last_touch.y));
  last_touch = at;
  temp = 2;
}

void SlidingLayer::onTouchEnded(engine::Touch*) { dragging = false; }

void SlidingLayer::update(float) {
  velocity = round(velocity);
  const bool horizontal = direction == SlideHorizontal;
  const engine::Vec2 at = getPosition();
  const engine::Size size = getContentSize();
  const float L = at.x, R = at.x + size.width, B = at.y, T = at.y + size.height;
  const float rL = view_rect.minX(), rT = view_rect.maxY();
  const bool narrower = size.width < view_rect.size.width;
  const bool lower = size.height < view_rect.size.height;
  const float highR = narrower ? view_rect.size.width - size.width : view_rect.maxX();
  const float lowB = lower ? view_rect.size.height - size.height : view_rect.minY();

  if (dragging) {
    // Only measure: the finger moves the strip, past its ends too.
    if (horizontal ? (L <= rL || R >= highR) : (B <= lowB || T >= rT)) edge_state = 0;
    if (edge_state == 0) {
      const float pos = horizontal ? at.x : at.y;
      // A finger held still yields 0 on the next frame, so releasing after a pause gives no glide.
      velocity = (pos - last_pos) * kSampleShare;
      last_pos = pos;
    }
    return;
  }

  // An end just passed cancels the glide; the state then pulls the strip back to that end.
  struct EndRule {
    bool passed;
    int state;
  };
  const EndRule rules[2] = {
      horizontal ? EndRule{narrower ? L < rL : L > rL, 2} : EndRule{lower ? T > rT : B > lowB, 1},
      horizontal ? EndRule{narrower ? L > rL : R < highR, 3} : EndRule{T < rT, -1}};
  for (const EndRule& rule : rules) {
    // The state check lets a rule zero the speed only on entering its state, not on each frame
    // spent in it.
    if (rule.passed && edge_state != rule.state) {
      velocity = 0;
      edge_state = rule.state;
      break;
    }
  }

  // Back at its end, the correction is over: a state left set would pull the strip again,
  // and at a constant speed, as soon as anything else moves it.
  bool stop = false;
  switch (edge_state) {
    case 2:
      // The speed becomes the whole remaining distance, so one frame covers it: with rL at 0 and L
      // at 20 it is -20, and the next frame finds L at 0 and stops.
      if (velocity <= 0) velocity = rL - L;
      stop = L == rL;
      break;
    case 3:
      if (velocity >= 0) velocity = highR - R;
      stop = R == highR;
      break;
    case 1:
      if (velocity <= 0) velocity = lowB - B;
      stop = B == lowB;
      break;
    case -1:
      if (velocity >= 0) velocity = rT - T;
      stop = T == rT;
      break;
    default:
      velocity *= kGlideKeep;
      break;
  }
  if (stop) {
    velocity = 0;
    edge_state = 0;
    return;
  }
  temp = 1;
  if (horizontal)
    setPosition(L + velocity, B);
  else
    setPosition(L, B + velocity);
}
