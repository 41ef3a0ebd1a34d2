#include "engine/platform/render_thread_queue.h"

#include <utility>

#include "engine/core/log.h"

namespace engine::platform {

RenderThreadQueue::RenderThreadQueue(size_t capacity) : capacity_(capacity) {}

void RenderThreadQueue::post(std::function<void()> call) {
  {
    std::lock_guard lock(mutex_);
    const bool on_renderer = renderer_ == std::this_thread::get_id();
    // A call that the thread that renders makes from within one of the waiting ones goes
    // after them, where it arrived; its own calls are never dropped.
    if (!on_renderer || draining_) {
      if (on_renderer || waiting_.size() < capacity_) {
        waiting_.push_back(std::move(call));
      } else {
        ++dropped_;
      }
      return;
    }
  }
  drain();
  call();
}

void RenderThreadQueue::runWaiting() {
  {
    std::lock_guard lock(mutex_);
    renderer_ = std::this_thread::get_id();
  }
  drain();
}

void RenderThreadQueue::drain() {
  size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    if (draining_ || (waiting_.empty() && dropped_ == 0)) return;
    draining_ = true;
    batch_.swap(waiting_);
    std::swap(dropped, dropped_);
  }
  if (dropped > 0)
    log("%zu calls from other threads were dropped: %zu were already waiting for the frame",
        dropped, capacity_);
  // Only what waited when the run began: a thread that keeps sending cannot hold the frame
  // back, what it sends meanwhile waits for the next run.
  for (std::function<void()>& call : batch_) call();
  batch_.clear();
  std::lock_guard lock(mutex_);
  draining_ = false;
}

}  // namespace engine::platform
