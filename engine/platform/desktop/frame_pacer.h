#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine::platform {

// Keeps the frames of a window on the wall clock. Frame n of a run is due n / 60 s after the
// run began, so a script's `wait 2` lasts two seconds however quickly the frames are made, and
// a slow frame is made up by a shorter wait after it rather than slowing the game down. After
// a stall of more than a few frames (a debugger, a suspended machine, a window being dragged)
// the run starts afresh from then: racing through every frame it missed would play seconds of
// the game in an instant. The clock is given, so that the rule is tested without sleeping.
class FramePacer {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr int kFramesPerSecond = 60;
  // How late the next frame may be before the run starts afresh.
  static constexpr int kMaxLateFrames = 10;

  explicit FramePacer(Clock now);

  // How long to wait before making the next frame (zero when it is due or late); from then on
  // the frame counts as made at its due time.
  std::chrono::nanoseconds waitForNextFrame();

 private:
  // Frame `n` of the run is due at start_ + n frames.
  std::chrono::steady_clock::time_point dueTime(int64_t n) const;

  Clock now_;
  std::chrono::steady_clock::time_point start_;
  int64_t next_ = -1;  // the next frame's number in the run; -1 before the first frame
};

}  // namespace engine::platform
