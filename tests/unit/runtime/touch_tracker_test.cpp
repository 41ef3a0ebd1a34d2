#include "engine/runtime/touch_tracker.h"

#include <gtest/gtest.h>

#include "engine/runtime/director.h"
#include "engine/runtime/view.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class TouchTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::View::instance().setFrameSize(384, 512);  // half the design size
    engine::View::instance().setDesignResolutionSize(768, 1024);
  }
  void TearDown() override { engine::View::instance().setFrameSize(768, 1024); }
  engine::TouchTracker fingers;
};

// A finger keeps one Touch from down to up (handlers match claimed touches by it), its
// locations follow in both spaces, and the next down of the same id is a new finger.
TEST_F(TouchTrackerTest, OneTouchPerFingerFromBeginToEnd) {
  engine::RefPtr<engine::Touch> down = fingers.track(TouchPhase::Began, 3, Vec2(10, 12));
  EXPECT_EQ(down->getId(), 3);
  EXPECT_EQ(down->getLocation(), Vec2(20, 1000));

  engine::RefPtr<engine::Touch> moved = fingers.track(TouchPhase::Moved, 3, Vec2(100, 256));
  EXPECT_EQ(moved.get(), down.get());
  EXPECT_EQ(moved->getLocationInView(), Vec2(100, 256));
  EXPECT_EQ(moved->getLocation(), Vec2(200, 512));

  // Another finger is another touch.
  engine::RefPtr<engine::Touch> other = fingers.track(TouchPhase::Began, 4, Vec2(0, 0));
  EXPECT_NE(other.get(), down.get());

  engine::RefPtr<engine::Touch> up = fingers.track(TouchPhase::Ended, 3, Vec2(100, 256));
  EXPECT_EQ(up.get(), down.get());
  EXPECT_NE(fingers.track(TouchPhase::Began, 3, Vec2(1, 1)).get(), down.get());
}

// The tracker lets go of ended and cancelled fingers; a move or end of an id it never saw
// begin still gives a touch (platforms drop events).
TEST_F(TouchTrackerTest, EndedFingersAreReleasedAndUnknownIdsStillGiveATouch) {
  for (TouchPhase last : {TouchPhase::Ended, TouchPhase::Cancelled}) {
    engine::RefPtr<engine::Touch> t = fingers.track(TouchPhase::Began, 1, Vec2(5, 5));
    fingers.track(last, 1, Vec2(5, 5));
    EXPECT_EQ(t->refCount(), 1) << "still held after the finger lifted";
  }
  engine::RefPtr<engine::Touch> stray = fingers.track(TouchPhase::Moved, 9, Vec2(2, 2));
  ASSERT_TRUE(stray);
  EXPECT_EQ(stray->getId(), 9);
  EXPECT_EQ(fingers.track(TouchPhase::Ended, 9, Vec2(2, 2)).get(), stray.get());
}

}  // namespace
