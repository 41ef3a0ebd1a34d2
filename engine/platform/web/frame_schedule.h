#pragma once

#include <cstdint>

namespace engine::platform {

// Browser time to game frames. The game steps 1/60 s per frame, as on every platform, while a
// page gets an animation frame at whatever rate its display refreshes. Each animation frame
// makes the game frames that 60 a second owe since the run began: one at 60 Hz, one at every
// other animation frame at 120 Hz, two at 30 Hz, so the game keeps the wall clock and its
// sounds stay with its pictures. Frame boundaries fall half a frame between the animation
// frames of a 60 Hz display, so their jitter never makes a frame twice or none. After a gap of
// more than a few frames (a hidden page, a stalled tab) the run starts afresh from then:
// racing through every missed frame would play seconds of the game in an instant.
class FrameSchedule {
 public:
  static constexpr double kFrameMs = 1000.0 / 60;
  // How many frames late an animation frame may be before the run starts afresh.
  static constexpr int kMaxLateFrames = 10;

  // The number of game frames to make at the animation frame of time `now_ms` (the browser's
  // clock, in milliseconds); the first animation frame makes one.
  int framesAt(double now_ms);
  // Starts the run afresh at the next animation frame (the page was hidden).
  void restart() { started_ = false; }

 private:
  bool started_ = false;
  double start_ms_ = 0;  // half a frame before the run's first animation frame
  int64_t made_ = 0;     // frames made since
};

}  // namespace engine::platform
