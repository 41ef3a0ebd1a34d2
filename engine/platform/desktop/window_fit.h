#pragma once

namespace engine::platform {

// A rectangle of the screen in screen units, origin top-left.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// What the window manager draws around a window's client area.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window whose client area is asked as `width` x `height` goes in the display's usable
// area (the screen less its panels), borders included: as asked and centred when it fits,
// otherwise shrunk to fit, keeping the asked shape (3:4 portrait for the game's frames) to
// within a pixel. Never smaller than 1 x 1, even on a screen with no room at all. The asked
// size must be positive.
ScreenRect fitWindow(int width, int height, const ScreenRect& usable,
                     const WindowBorders& borders = {});

}  // namespace engine::platform
