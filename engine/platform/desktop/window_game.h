#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/platform/game_driver.h"
#include "engine/platform/game_hooks.h"

namespace engine {
class SdlWindow;
}  // namespace engine

namespace engine::platform {

struct WindowOptions {
  Size frame{576, 768};  // view pixels, portrait
  std::string assets;    // asset root (default: the build's asset folder)
  std::string data;      // writable folder (default: the per-user data folder)
  // Where the trace goes (none: nowhere); log lines go only there.
  TraceSink trace;
};

// The game in an SDL window: drawn every frame with GLES2, the window's mouse, fingers, keys
// and life cycle as the host's input, real sound through SDL2_mixer, the in-game message box
// over the scene. It plays at the display's pace until the window is closed, or runs a
// script; either way the window's own events come in before every frame. Without a window
// (no video) it runs on without drawing or sound.
class WindowGame : public GameDriver {
 public:
  WindowGame(GameHooks hooks, WindowOptions options);
  ~WindowGame() override;

  // Plays at 60 frames a second until the window is closed (after start()).
  void play();

 protected:
  bool pumpInput() override;

 private:
  SdlWindow* window_ = nullptr;  // the session's surface; null without a window
};

}  // namespace engine::platform
