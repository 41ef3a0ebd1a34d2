/*
 * Turns scene requests into scene changes at the start of a frame and drives that frame.
 * runWithScene and replaceScene only store next_; mainLoop has applyPendingScene swap it into
 * running_, then steps the stage, pumps, draws and drains the pool. A transition runs as a scene
 * of its own until it calls finishTransition, which puts the incoming scene in its place.
 */
#include "engine/runtime/director.h"

#include "engine/assets/texture_cache.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/runtime/transition.h"
#include "engine/scene/scene.h"

namespace engine {

Director& Director::instance() {
  static Director d;
  return d;
}

Vec2 Director::convertToGL(Vec2 view_point) const {
  return (view_ ? *view_ : View::instance()).convertToGL(view_point);
}

void Director::runWithScene(Scene* scene) {
  if (running_) {
    log("runWithScene: a scene already runs; replacing it");
  }
  next_ = scene;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("replaceScene: no scene");
    return;
  }
  // A second request before the next frame overwrites this one, and the earlier scene is never
  // entered.
  next_ = scene;
}

Scene* Director::getVisibleScene() const {
  if (auto* t = dynamic_cast<TransitionMoveIn*>(running_.get())) return t->incoming();
  return running_.get();
}

void Director::dispatchBackKey() { stage_.keypadDispatcher().dispatchBackKey(getVisibleScene()); }

void Director::traceScene(Scene* s) const {
  if (auto* t = dynamic_cast<TransitionMoveIn*>(s)) s = t->incoming();
  Node* layer = s ? s->mainLayer() : nullptr;
  trace("scene", layer ? layer->typeName() : (s ? s->typeName() : "none"));
}

void Director::applyPendingScene() {
  if (!next_) return;
  RefPtr<Scene> next = next_;
  // Cleared before any life-cycle call, so a scene requested from onExit or onEnter stays pending
  // for the next frame.
  next_.reset();
  const bool transition = dynamic_cast<TransitionMoveIn*>(next.get()) != nullptr;
  RefPtr<Scene> old = running_;
  if (old && !transition) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
  }
  traceScene(next.get());
  // A transition picks the old scene up as its outgoing one while entering.
  next->setStage(&stage_);
  next->onEnter();
  // Set only after onEnter, because a transition calls getRunningScene there to find its outgoing
  // scene.
  running_ = next;
  if (!transition) next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionMoveIn* transition, Scene* incoming) {
  // A transition that was itself replaced is no longer the running scene, so its late finish
  // changes nothing.
  if (running_.get() != transition) return;
  RefPtr<TransitionMoveIn> keep(transition);
  // Must come before cleanup: the transition cleans up its incoming scene unless that scene is
  // already the running one.
  running_ = incoming;
  transition->onExit();
  transition->cleanup();
  incoming->onEnterTransitionDidFinish();
}

void Director::mainLoop() {
  if (!animating_) return;
  const float dt = static_cast<float>(interval_);
  applyPendingScene();
  // A scene replaced without a transition is gone before the new one's first frame.
  TextureCache::instance().releaseOlderPages();
  stage_.step(dt);
  if (pump_) pump_();
  if (draw_every_frame_) drawNow();
  AutoreleasePool::instance().drain();
  // A scene that went leaves its pictures to the cache alone: its page is freed now rather
  // than when the next scene is built.
  TextureCache::instance().releaseOlderPages();
  ++frames_;
}

void Director::drawNow() {
  if (drawer_) drawer_(running_.get());
}

void Director::reset() {
  next_.reset();
  if (running_) {
    RefPtr<Scene> old = running_;
    running_.reset();
    if (old->isRunning()) {
      old->onExitTransitionDidStart();
      old->onExit();
    }
    old->cleanup();
  }
  AutoreleasePool::instance().drain();
  stage_.reset();
  animating_ = true;
  frames_ = 0;
}

}  // namespace engine
