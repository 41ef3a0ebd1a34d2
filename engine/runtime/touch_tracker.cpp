/*
 * Maps a platform touch id to one Touch object and converts its position to design units on each
 * event.
 */
#include "engine/runtime/touch_tracker.h"

#include "engine/runtime/director.h"

namespace engine {

RefPtr<Touch> TouchTracker::track(TouchPhase phase, int id, Vec2 view) {
  const Vec2 design = Director::instance().convertToGL(view);
  RefPtr<Touch>& slot = touches_[id];
  if (!slot || phase == TouchPhase::Began) {
    slot = new Touch(id, view, design);
    slot->release();  // the slot holds the only reference
  } else {
    slot->moveTo(view, design);
  }
  // Taken before the erase, which drops the slot's reference and leaves slot dangling.
  RefPtr<Touch> touch = slot;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(id);
  return touch;
}

}  // namespace engine
