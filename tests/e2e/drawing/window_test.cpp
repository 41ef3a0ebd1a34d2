// The window under a real X server (Xvfb): what ImageMagick captures of the window equals
// the window's own `shot` and the headless `shot` of the same script at the same frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/assets/image.h"
#include "tests/e2e/drawing/program_run.h"
#include "tests/e2e/drawing/scene_probe.h"

namespace orvane_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A display number that no X server uses on this machine.
int freeDisplay() {
  for (int n = 90 + getpid() % 50; n < 400; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return n;
  return -1;
}

template <class Pred>
bool waitFor(Pred done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return true;
}

// Output of a shell command (the X tools), or "" when it fails.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

constexpr const char* kScript =
    "frames 2\n"
    "drag 400 400 250 600 5\n"
    "frames 2\n"
    "shot s.png\n";

TEST(WindowUnderXvfb, CapturedWindowEqualsTheShots) {
  for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/import", "/usr/bin/xwininfo"})
    if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed";
  TempDir work;
  const int display = freeDisplay();
  ASSERT_GT(display, 0);
  const std::string name = ":" + std::to_string(display);
  Process xvfb({"/usr/bin/Xvfb", name, "-screen", "0", "1024x1280x24", "-nolisten", "tcp"}, {},
               work.path + "/xvfb.log");
  ASSERT_GT(xvfb.pid(), 0);
  ASSERT_TRUE(waitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 20))
      << readFile(work.path + "/xvfb.log");

  // The window keeps drawing frames after its shot (a long wait) until it is closed below.
  writeFile(work.path + "/script", std::string(kScript) + "wait 600\n");
  std::map<std::string, std::string> env = programEnv();
  env["DISPLAY"] = name;
  // SDL unloads the X11 and GL driver libraries it opened before the leak check runs, so the
  // few blocks they keep cannot be named, let alone suppressed; the headless runs below keep
  // the check.
  env["ASAN_OPTIONS"] = "detect_leaks=0";
  const std::string shot = work.path + "/s.png";
  Process game({ORVANE_TESTSCENE, "--script", work.path + "/script", "--frame", "576x768", "--data",
                work.path + "/data", "--trace", work.path + "/trace", "--assets", ORVANE_ASSET_DIR},
               env, work.path + "/output", false, work.path);
  ASSERT_GT(game.pid(), 0);
  ASSERT_TRUE(waitFor([&] { return fs::exists(shot) && fs::file_size(shot) > 0; }, 120))
      << readFile(work.path + "/output");
  std::this_thread::sleep_for(milliseconds(300));  // the PNG is complete and more frames swapped

  const std::string info = run("xwininfo -display " + name + " -name Orvane");
  const size_t at = info.find("Window id: ");
  ASSERT_NE(at, std::string::npos) << "no window named Orvane\n" << info;
  const std::string id = info.substr(at + 11, info.find(' ', at + 11) - at - 11);
  const std::string captured = work.path + "/captured.png";
  ASSERT_EQ(
      std::system(("import -display " + name + " -window " + id + " PNG24:" + captured).c_str()),
      0);
  // SDL turns the signal into a quit: the window closes and the program ends cleanly.
  EXPECT_EQ(game.stop(), 0) << readFile(work.path + "/output");

  TempDir headless;
  ASSERT_EQ(runTestScene({"--headless", "--frame", "576x768"}, kScript, headless.path), 0)
      << readFile(headless.path + "/output");

  engine::Image window_capture, window_shot, headless_shot;
  ASSERT_TRUE(window_capture.loadPng(captured));
  ASSERT_TRUE(window_shot.loadPng(shot));
  ASSERT_TRUE(headless_shot.loadPng(headless.path + "/s.png"));
  ASSERT_EQ(window_capture.width(), 576);
  ASSERT_EQ(window_capture.height(), 768);
  for (const auto& [what, other] :
       {std::pair{"window shot", &window_shot}, std::pair{"headless shot", &headless_shot}}) {
    const Difference d = compareRgb(window_capture, *other, 4);
    EXPECT_EQ(d.pixels_over, 0) << what << ": largest difference " << d.largest;
  }
  expectPicture(window_capture, "Home.png", 100, 900);
  expectPicture(window_capture, "finalarrow.png", 250, 600);
}

}  // namespace
}  // namespace orvane_test
