#pragma once

#include <map>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/runtime/touch_dispatcher.h"
#include "engine/scene/touch.h"

namespace engine {

// The fingers a platform reports by id, as the Touch objects the dispatcher hands out: a
// touch lives from its begin to its end or cancel, and moves keep the same object, so
// handlers can tell their claimed touches apart. A move or end of an unknown id starts one.
class TouchTracker {
 public:
  // The touch for `id` at `view` (frame pixels, origin top-left) after this event; it stays
  // alive through the returned holder even when the event ended it.
  RefPtr<Touch> track(TouchPhase phase, int id, Vec2 view);
  void clear() { touches_.clear(); }

 private:
  std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
