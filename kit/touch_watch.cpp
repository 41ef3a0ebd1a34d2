/*
 * Forwards each touch callback to its function in `calls_`, skipping an empty one; without `began`
 * the answer is false, so no touch is followed.
 */
#include "kit/touch_watch.h"

TouchWatch* TouchWatch::create(Calls calls) {
  auto* watch = new TouchWatch(std::move(calls));
  watch->autorelease();
  return watch;
}

bool TouchWatch::onTouchBegan(engine::Touch* touch) { return calls_.began && calls_.began(touch); }

void TouchWatch::onTouchEnded(engine::Touch* touch) {
  if (calls_.ended) calls_.ended(touch);
}

void TouchWatch::onTouchCancelled(engine::Touch* touch) {
  if (calls_.cancelled) calls_.cancelled(touch);
}
