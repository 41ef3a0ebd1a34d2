#include "engine/platform/desktop/frame_pacer.h"

namespace engine::platform {

using std::chrono::nanoseconds;

FramePacer::FramePacer(Clock now) : now_(std::move(now)) {}

std::chrono::steady_clock::time_point FramePacer::dueTime(int64_t n) const {
  // Whole frames from the start, not a sum of rounded frame lengths, so nothing drifts.
  return start_ + nanoseconds(n * 1'000'000'000 / kFramesPerSecond);
}

nanoseconds FramePacer::waitForNextFrame() {
  const auto now = now_();
  if (next_ < 0 || now > dueTime(next_ + kMaxLateFrames)) {
    start_ = now;
    next_ = 0;
  }
  const auto due = dueTime(next_++);
  return due > now ? std::chrono::duration_cast<nanoseconds>(due - now) : nanoseconds(0);
}

}  // namespace engine::platform
