#include "engine/platform/render_thread_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/trace_capture.h"

namespace {

using engine::platform::RenderThreadQueue;

// What ran, and on which thread.
struct Ran {
  std::string what;
  std::thread::id on;
};

void fromAnotherThread(const std::function<void()>& body) { std::thread(body).join(); }

TEST(RenderThreadQueueTest, CallsOfOtherThreadsRunOnTheRenderingThreadInTheOrderTheyCame) {
  RenderThreadQueue queue(16);
  std::vector<Ran> ran;
  auto record = [&ran](std::string what) {
    return [&ran, what] { ran.push_back({what, std::this_thread::get_id()}); };
  };
  // Before any thread renders, even this one's calls wait.
  queue.post(record("before"));
  EXPECT_TRUE(ran.empty());
  queue.runWaiting();
  fromAnotherThread([&] {
    queue.post(record("other 1"));
    // A call made from within a waiting one waits for the next run.
    queue.post([&] {
      queue.post(record("from within"));
      record("outer")();
    });
    queue.post(record("other 2"));
  });
  EXPECT_EQ(ran.size(), 1u);
  // The rendering thread's own call runs at once, after those that came first.
  queue.post(record("renderer"));
  EXPECT_EQ(ran.size(), 5u);
  queue.runWaiting();

  std::vector<std::string> order;
  for (const Ran& r : ran) {
    order.push_back(r.what);
    EXPECT_EQ(r.on, std::this_thread::get_id()) << r.what;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"before", "other 1", "outer", "other 2", "renderer",
                                             "from within"}));
}

TEST(RenderThreadQueueTest, BeyondItsCapacityCallsOfOtherThreadsAreDroppedAndSaidOnce) {
  TraceCapture trace;
  RenderThreadQueue queue(4);
  queue.runWaiting();
  int ran = 0;
  fromAnotherThread([&] {
    for (int i = 0; i < 10; ++i) queue.post([&ran] { ++ran; });
  });
  queue.post([&ran] { ran += 100; });  // the rendering thread's own are never dropped
  EXPECT_EQ(ran, 104);
  EXPECT_EQ(trace.linesOf("log"),
            std::vector<std::string>{"log: 6 calls from other threads were dropped: 4 were "
                                     "already waiting for the frame"});
  queue.runWaiting();
  EXPECT_EQ(trace.linesOf("log").size(), 1u);
}

// A host's GL thread ends with its activity; the next activity's GL thread renders from then on.
TEST(RenderThreadQueueTest, ANewRenderingThreadTakesOver) {
  RenderThreadQueue queue(16);
  queue.runWaiting();
  std::thread::id ran_on;
  fromAnotherThread([&] { queue.runWaiting(); });
  queue.post([&] { ran_on = std::this_thread::get_id(); });
  EXPECT_EQ(ran_on, std::thread::id());
  fromAnotherThread([&] { queue.runWaiting(); });
  EXPECT_NE(ran_on, std::thread::id());
  EXPECT_NE(ran_on, std::this_thread::get_id());
}

}  // namespace
