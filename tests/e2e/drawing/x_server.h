#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "programs/testscene/test_scene.h"
#include "tests/e2e/drawing/program_run.h"

namespace orvane_test {

// A real X server (Xvfb) of one test's own, on a display no other server uses, with one screen
// of `screen` ("WxH"); it ends with the object. name() is empty when none could be started.
class XServer {
 public:
  XServer(const std::string& screen, const std::string& work);
  const std::string& name() const { return name_; }  // ":N"

 private:
  std::unique_ptr<Process> xvfb_;
  std::string name_;
};

// Whether the X tools the window tests use are installed; the first one missing otherwise.
std::string missingXTool();

// Polls `done` every 50 ms for up to `seconds`; whether it came true.
template <class Pred>
bool waitFor(Pred done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Output of a shell command (the X tools), or "" when it fails.
std::string run(const std::string& command);

// Runs xdotool with `commands` on `display` (it presses keys and the mouse as a person
// would); whether it succeeded.
bool xdotool(const std::string& display, const std::string& commands);

// The window named `title` (by default the test scene program's) on `display` as xwininfo
// sees it; id empty when there is none.
struct WindowInfo {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;  // the client area, absolute on the screen
};
WindowInfo findWindow(const std::string& display, const std::string& title = kTestSceneTitle);

// The lines of `text` that contain `part`.
int linesContaining(const std::string& text, const std::string& part);

}  // namespace orvane_test
