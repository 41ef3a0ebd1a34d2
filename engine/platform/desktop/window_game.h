#pragma once

#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/frame_pacer.h"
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
  // One line for whoever runs the program each time the window is not what was asked: a
  // frame reduced to fit the screen, sound off for want of a device (none: nowhere).
  std::function<void(const std::string& line)> notice;
};

// The game in an SDL window: drawn every frame with GLES2, the window's mouse, fingers, keys
// and life cycle as the host's input, real sound through SDL2_mixer, the in-game message box
// over the scene. Its frames keep the wall clock at 60 a second, whether it plays until the
// window is closed or runs a script, so a script's waits last as long as they say; either way
// the window's own events come in before every frame. Without a window (no video) it runs on
// without drawing or sound.
class WindowGame : public GameDriver {
 public:
  WindowGame(GameHooks hooks, WindowOptions options);
  ~WindowGame() override;

  // Plays until the window is closed (after start()).
  void play();
  // From now on the back key (Escape, Backspace) closes the window as its close button does,
  // rather than reaching the game: for once nothing is left to play but to look.
  void closeOnBack() { close_on_back_ = true; }

 protected:
  void awaitFrame() override;
  bool pumpInput() override;

 private:
  SdlWindow* window_ = nullptr;  // the session's surface; null without a window
  FramePacer pacer_;
  bool close_on_back_ = false;
};

}  // namespace engine::platform
