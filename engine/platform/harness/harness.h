#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/platform/game_driver.h"
#include "engine/platform/game_hooks.h"

namespace engine::platform {

struct HarnessOptions {
  Size frame{768, 1024};  // view pixels
  std::string assets;     // asset root (default: the build's asset folder)
  std::string data;       // writable folder (default: a fresh temporary folder)
  bool gl = false;        // create an EGL context and draw (shots)
  bool draw_every_frame = false;
  // The in-game message box over the scene, as the window has it.
  bool message_box_overlay = false;
  // Where each trace line ("channel: text") is written as it comes (none: nowhere).
  std::function<void(const std::string& line)> echo;
  // How many of the latest trace lines lines() keeps; 0 keeps none (a run of any length
  // then holds no trace in memory).
  size_t keep_lines = 0;
};

// The game in-process with the headless back ends (recording audio, host registry, EGL or
// no drawing) for the tests and the headless runner: commands step it on the fixed clock and
// every trace line is written through to the echo as it comes. The headless runner and the
// C++ tests drive the game through this one class, so a script and a test see the same game
// through the same code.
class Harness : public GameDriver {
 public:
  Harness(GameHooks hooks, HarnessOptions options);
  // Ends the game and its services; a temporary data folder goes with it.
  ~Harness() override;

  // The latest trace lines, "channel: text", oldest first: at most keep_lines of them.
  const std::deque<std::string>& lines() const { return lines_; }
  void clearLines() { lines_.clear(); }

 private:
  void write(std::string line);

  std::deque<std::string> lines_;
  std::function<void(const std::string&)> echo_;
  size_t keep_lines_;
  std::string temp_data_;
};

}  // namespace engine::platform
