#include "engine/platform/web/frame_schedule.h"

#include <cmath>

namespace engine::platform {

int FrameSchedule::framesAt(double now_ms) {
  if (started_) {
    const double elapsed = now_ms - start_ms_;
    // Frame n of the run is due once n whole frames have passed since its start; a clock
    // that goes back owes nothing.
    const auto due = static_cast<int64_t>(std::floor(elapsed / kFrameMs)) + 1;
    const int64_t owed = due - made_;
    if (owed <= kMaxLateFrames) {
      if (owed <= 0) return 0;
      made_ = due;
      return static_cast<int>(owed);
    }
  }
  started_ = true;
  start_ms_ = now_ms - kFrameMs / 2;
  made_ = 1;
  return 1;
}

}  // namespace engine::platform
