#pragma once

#include <functional>
#include <string>
#include <vector>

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
};

// The game in-process with the headless back ends (recording audio, host registry, EGL or
// no drawing) for the tests and the headless runner: commands step it on the fixed clock and
// every trace line is captured. The headless runner and the C++ tests drive the game through
// this one class, so a script and a test see the same game through the same code.
class Harness : public GameDriver {
 public:
  Harness(GameHooks hooks, HarnessOptions options);
  // Ends the game and its services; a temporary data folder goes with it.
  ~Harness() override;

  // Every trace line so far, "channel: text".
  const std::vector<std::string>& lines() const { return lines_; }
  void clearLines() { lines_.clear(); }
  // Called with each line as it is written (the runner prints them); the lines written
  // while the harness was set up (a failed drawing context) are passed at once.
  void setEcho(std::function<void(const std::string&)> echo);

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
  std::string temp_data_;
};

}  // namespace engine::platform
