#pragma once

#include <set>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/touch.h"
#include "engine/scene/touch_handlers.h"

namespace engine {

class Layer;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands each touch event to the handlers. Targeted handlers (one touch at a time) come
// first, by priority (lower first) and then in order of registration; each claims a touch
// in its began handler and only claimed touches bring it moves and ends; a swallowing
// handler takes a claimed touch away from everyone after it. Standard handlers then get the
// remaining touches of the event all at once, in the same order.
// Handlers register while a dispatch runs take part from the next event; a handler removed
// during a dispatch gets nothing more, and the lists change after the dispatch.
class TouchDispatcher : public TouchHandlers {
 public:
  TouchDispatcher();
  ~TouchDispatcher();
  void addTargetedDelegate(Layer* handler, int priority, bool swallows) override;
  void addStandardDelegate(Layer* handler, int priority) override;
  void removeDelegate(Layer* handler) override;
  void removeAllDelegates();
  // Off while a transition runs: events are dropped.
  void setDispatchEvents(bool on) { enabled_ = on; }
  bool isDispatchEvents() const { return enabled_; }

  void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
  size_t handlerCount() const { return handlers_.size() + pending_.size(); }

 private:
  struct Handler {
    RefPtr<Layer> layer;
    int priority;
    bool targeted;
    bool swallows;
    unsigned order;
    bool removed = false;
    std::set<int> claimed;  // touch ids claimed by a targeted handler
  };
  void insert(Handler h);
  void applyPending();

  std::vector<Handler> handlers_;  // sorted: targeted first, then priority, then order
  std::vector<Handler> pending_;
  bool dispatching_ = false;
  bool enabled_ = true;
  unsigned next_order_ = 0;
};

}  // namespace engine
