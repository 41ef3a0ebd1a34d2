/*
 * Plays a scene change as a scene holding both others: onEnter takes the running scene as the
 * outgoing one and slides the incoming one to the origin. When the move ends, finish() takes the
 * old scene off and has the director install the new one. If the transition is replaced earlier,
 * onExit ends both scenes instead.
 */
#include "engine/runtime/transition.h"

#include "engine/action/call_func.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/runtime/director.h"
#include "engine/runtime/touch_dispatcher.h"

namespace engine {

TransitionMoveIn* TransitionMoveIn::create(float duration, Scene* incoming, From from) {
  if (!incoming) return nullptr;
  return autoreleased(new TransitionMoveIn(duration, incoming, from));
}

TransitionMoveIn::TransitionMoveIn(float duration, Scene* incoming, From from)
    : duration_(duration), in_(incoming), from_(from) {}

void TransitionMoveIn::onEnter() {
  Director& d = Director::instance();
  out_ = d.getRunningScene();
  d.touchDispatcher().setDispatchEvents(false);
  Scene::onEnter();
  const float w = d.getWinSize().width;
  // Starts one design width to the side: for a width of 768, x is -768 from the left and 768 from
  // the right.
  in_->setPosition(from_ == From::Left ? -w : w, 0);
  in_->setStage(getStage());
  in_->onEnter();
  if (out_) out_->onExitTransitionDidStart();
  in_->runAction(Sequence::create(MoveTo::create(duration_, Vec2(0, 0)),
                                  CallFunc::create(this, &TransitionMoveIn::finish)));
}

void TransitionMoveIn::finish() {
  Director& d = Director::instance();
  RefPtr<TransitionMoveIn> keep(this);
  if (out_) {
    out_->onExit();
    out_->cleanup();
    // Cleared so that onExit, which finishTransition calls, skips its early-end branch and leaves
    // the incoming scene running.
    out_.reset();
  }
  d.touchDispatcher().setDispatchEvents(true);
  d.finishTransition(this, in_.get());
}

void TransitionMoveIn::onExit() {
  Scene::onExit();
  // Replaced before the end: the old scene goes with the transition.
  if (out_) {
    out_->onExit();
    out_->cleanup();
    out_.reset();
    if (in_ && in_->isRunning()) in_->onExit();
    Director::instance().touchDispatcher().setDispatchEvents(true);
  }
}

void TransitionMoveIn::cleanup() {
  Scene::cleanup();
  // After a normal finish the incoming scene is already the running one and must keep what it has
  // set up.
  if (in_ && !Director::instance().isRunningScene(in_.get())) in_->cleanup();
}

void TransitionMoveIn::visit(Renderer* r, const AffineTransform& parent) {
  // The old scene is visited first so that the new one is drawn over it.
  if (out_) out_->visit(r, parent);
  if (in_) in_->visit(r, parent);
}

}  // namespace engine
