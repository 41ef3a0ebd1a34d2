#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::platform {

// Calls that a host makes from any of its threads, run on the one thread that renders. A
// host's interface thread delivers touches and notices while its GL thread is inside a frame,
// and the engine is single-threaded: such calls wait here, and the thread that renders runs
// them when it next comes in (its next frame or surface), in the order they came. A call made
// on the thread that renders runs at once, after the ones waiting, so it keeps its place
// among them. Before any thread has come in to render, every call waits.
//
// Memory is bounded: while `capacity` calls wait, a new one from another thread is dropped,
// and the next run says in one log line how many were (logging is the rendering thread's).
class RenderThreadQueue {
 public:
  explicit RenderThreadQueue(size_t capacity);
  RenderThreadQueue(const RenderThreadQueue&) = delete;
  RenderThreadQueue& operator=(const RenderThreadQueue&) = delete;

  // From any thread. `call` is run once, on the thread that renders, or never when dropped.
  void post(std::function<void()> call);
  // By the thread that renders, at each frame and surface start: it becomes the thread that
  // calls run on (a new GL thread takes over from an ended one), and runs those waiting.
  void runWaiting();

 private:
  // Runs what waits (the lock is never held while a call runs); nothing when a run is
  // already under way.
  void drain();

  const size_t capacity_;
  std::mutex mutex_;
  // Guarded by mutex_:
  std::vector<std::function<void()>> waiting_;
  size_t dropped_ = 0;
  std::thread::id renderer_;  // none at first
  bool draining_ = false;
  // The batch being run; only the draining thread touches it. Kept, with waiting_, so that
  // the two buffers take turns and a frame allocates nothing.
  std::vector<std::function<void()>> batch_;
};

}  // namespace engine::platform
