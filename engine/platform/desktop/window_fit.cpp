#include "engine/platform/desktop/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace engine::platform {

ScreenRect fitWindow(int width, int height, const ScreenRect& usable,
                     const WindowBorders& borders) {
  const int64_t room_w = std::max(1, usable.width - borders.left - borders.right);
  const int64_t room_h = std::max(1, usable.height - borders.top - borders.bottom);
  int64_t w = width, h = height;
  if (w > room_w || h > room_h) {
    // The side that runs out of room first fills it; the other follows the asked shape,
    // rounded to the nearest pixel (never past the room, which is a whole number of pixels).
    if (room_w * h <= room_h * w) {
      h = std::max<int64_t>(1, (2 * h * room_w + w) / (2 * w));
      w = room_w;
    } else {
      w = std::max<int64_t>(1, (2 * w * room_h + h) / (2 * h));
      h = room_h;
    }
  }
  ScreenRect r;
  r.width = static_cast<int>(w);
  r.height = static_cast<int>(h);
  r.x = usable.x + borders.left + static_cast<int>((room_w - w) / 2);
  r.y = usable.y + borders.top + static_cast<int>((room_h - h) / 2);
  return r;
}

}  // namespace engine::platform
