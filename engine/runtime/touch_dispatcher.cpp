/*
 * Routes touch events to registered layers kept in one sorted vector. While a dispatch runs that
 * vector keeps its size and order, so loop indices stay valid: insert queues newcomers in pending_
 * and removal only sets a flag. applyPending then erases the flagged entries and inserts the
 * queued ones. An entry holds a reference to its layer, which therefore lives at least until the
 * entry is erased.
 */
#include "engine/runtime/touch_dispatcher.h"

#include <algorithm>

#include "engine/scene/layer.h"

namespace engine {

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(Layer* handler, int priority, bool swallows) {
  insert(Handler{handler, priority, true, swallows, next_order_++, false, {}});
}

void TouchDispatcher::addStandardDelegate(Layer* handler, int priority) {
  insert(Handler{handler, priority, false, false, next_order_++, false, {}});
}

void TouchDispatcher::insert(Handler h) {
  if (dispatching_) {
    pending_.push_back(std::move(h));
    return;
  }
  // A layer has at most one live entry in handlers_, so a second registration is ignored, even
  // with another priority or kind.
  for (const Handler& existing : handlers_)
    if (existing.layer.get() == h.layer.get() && !existing.removed) return;
  auto before = [](const Handler& a, const Handler& b) {
    if (a.targeted != b.targeted) return a.targeted;
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  };
  // std::move is only a cast here, so upper_bound reads an intact h whichever argument is
  // evaluated first.
  handlers_.insert(std::upper_bound(handlers_.begin(), handlers_.end(), h, before), std::move(h));
}

void TouchDispatcher::removeDelegate(Layer* handler) {
  for (Handler& h : handlers_)
    if (h.layer.get() == handler) h.removed = true;
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [handler](const Handler& h) { return h.layer.get() == handler; }),
                 pending_.end());
  if (!dispatching_) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
  for (Handler& h : handlers_) h.removed = true;
  pending_.clear();
  if (!dispatching_) applyPending();
}

void TouchDispatcher::applyPending() {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [](const Handler& h) { return h.removed; }),
                  handlers_.end());
  std::vector<Handler> pending;
  pending.swap(pending_);
  for (Handler& h : pending) insert(std::move(h));
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
  // A dispatch started from inside a handler is dropped too, not queued.
  if (!enabled_ || touches.empty() || dispatching_) return;
  dispatching_ = true;
  std::vector<Touch*> remaining = touches;
  std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());

  for (size_t i = 0; i < handlers_.size() && handlers_[i].targeted; ++i) {
    for (auto it = remaining.begin(); it != remaining.end();) {
      Handler& h = handlers_[i];
      // Checked for each touch, since handling the previous one may have removed this layer.
      if (h.removed) break;
      Touch* t = *it;
      RefPtr<Layer> layer = h.layer;
      bool mine = false;
      switch (phase) {
        case TouchPhase::Began:
          mine = layer->onTouchBegan(t);
          if (mine) handlers_[i].claimed.insert(t->getId());
          break;
        case TouchPhase::Moved:
          mine = h.claimed.count(t->getId()) > 0;
          if (mine) layer->onTouchMoved(t);
          break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
          // Erasing the id both tests the claim and ends it, so a later touch with the same id has
          // to be claimed afresh.
          mine = h.claimed.erase(t->getId()) > 0;
          if (mine) {
            if (phase == TouchPhase::Ended)
              layer->onTouchEnded(t);
            else
              layer->onTouchCancelled(t);
          }
          break;
      }
      // With touches 1 and 2, a swallowing handler that claims 1 leaves only 2 for those after it.
      it = (mine && handlers_[i].swallows) ? remaining.erase(it) : it + 1;
    }
  }

  if (!remaining.empty()) {
    for (size_t i = 0; i < handlers_.size(); ++i) {
      if (handlers_[i].targeted || handlers_[i].removed) continue;
      RefPtr<Layer> layer = handlers_[i].layer;
      switch (phase) {
        case TouchPhase::Began:
          layer->onTouchesBegan(remaining);
          break;
        case TouchPhase::Moved:
          layer->onTouchesMoved(remaining);
          break;
        case TouchPhase::Ended:
          layer->onTouchesEnded(remaining);
          break;
        case TouchPhase::Cancelled:
          layer->onTouchesCancelled(remaining);
          break;
      }
    }
  }
  // Cleared first, or insert would put the queued handlers straight back in pending_.
  dispatching_ = false;
  applyPending();
}

}  // namespace engine
