/*
 * Posts named notifications and records in `heard` which observers run and in what order.
 * Observers are keyed by owner address and name, so one owner can listen to several names but only
 * once to each. The center is a shared instance, which obliges each test to leave no observer
 * behind.
 */
#include "engine/runtime/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class NotificationCenterTest : public StageTest {
 protected:
  // The call-backs write into this fixture, so they must go before its members do.
  ~NotificationCenterTest() override {
    for (const int* owner : {&a, &b, &c}) center.removeAllObservers(owner);
  }
  NotificationCenter& center = NotificationCenter::instance();
  // Only the addresses serve as keys; the values are not used.
  int a = 0, b = 0, c = 0;  // owners
  std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, ObserversOfANameHearItOnceEachInOrder) {
  center.addObserver(&a, "ad", [&](RefCounted*) { heard.push_back("a"); });
  center.addObserver(&b, "ad", [&](RefCounted*) { heard.push_back("b"); });
  // Same owner and name as the first call: the earlier call-back stays and this one is ignored.
  center.addObserver(&a, "ad", [&](RefCounted*) { heard.push_back("a again"); });
  center.addObserver(&c, "other", [&](RefCounted*) { heard.push_back("c"); });
  center.postNotification("ad");
  EXPECT_THAT(heard, ElementsAre("a", "b"));
  EXPECT_THAT(traceOf("notification"), ElementsAre("notification: ad"));
}

TEST_F(NotificationCenterTest, ChangesDuringAPostTakeEffectAfterIt) {
  center.addObserver(&a, "ad", [&](RefCounted*) {
    heard.push_back("a");
    center.removeObserver(&b, "ad");
    center.addObserver(&c, "ad", [&](RefCounted*) { heard.push_back("c"); });
  });
  center.addObserver(&b, "ad", [&](RefCounted*) { heard.push_back("b"); });
  center.postNotification("ad");
  EXPECT_THAT(heard, ElementsAre("a")) << "the removed observer is not called, the new one waits";
  heard.clear();
  // The first observer adds `c` again during this post, yet "c" is heard once because the pair is
  // already registered.
  center.postNotification("ad");
  EXPECT_THAT(heard, ElementsAre("a", "c"));
}

TEST_F(NotificationCenterTest, RemovedOwnerHearsNothing) {
  center.addObserver(&a, "x", [&](RefCounted*) { heard.push_back("a x"); });
  center.addObserver(&a, "y", [&](RefCounted*) { heard.push_back("a y"); });
  center.addObserver(&b, "x", [&](RefCounted*) { heard.push_back("b x"); });
  // Drops the owner under both names, while `b` keeps listening to "x".
  center.removeAllObservers(&a);
  center.postNotification("x");
  center.postNotification("y");
  EXPECT_THAT(heard, ElementsAre("b x"));
}

}  // namespace
}  // namespace engine::testing
