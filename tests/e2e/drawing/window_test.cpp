// The window under a real X server (Xvfb): what ImageMagick captures of the window equals
// the window's own `shot` and the headless `shot` of the same script at the same frame; a
// frame larger than the screen opens reduced, inside it, and takes the mouse where it shows
// the game; a machine without sound says so in one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/assets/image.h"
#include "tests/e2e/drawing/program_run.h"
#include "tests/e2e/drawing/scene_probe.h"
#include "tests/e2e/drawing/window_fixture.h"
#include "tests/e2e/drawing/x_server.h"

namespace orvane_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* kScript =
    "frames 2\n"
    "drag 400 400 250 600 5\n"
    "frames 2\n"
    "shot s.png\n";

TEST_F(WindowUnderXvfb, CapturedWindowEqualsTheShots) {
  ASSERT_TRUE(startX("1024x1280"));
  // The window keeps drawing frames after its shot (a long wait) until it is closed below.
  const std::string shot = work_.path + "/s.png";
  auto game = startWindow(display(), work_.path, std::string(kScript) + "wait 600\n",
                          {"--frame", "576x768"});
  ASSERT_GT(game->pid(), 0);
  ASSERT_TRUE(waitFor([&] { return fs::exists(shot) && fs::file_size(shot) > 0; }, 120))
      << output();
  std::this_thread::sleep_for(milliseconds(300));  // the PNG is complete and more frames swapped

  const WindowInfo window = findWindow(display());
  ASSERT_FALSE(window.id.empty()) << "no window named " << kTestSceneTitle;
  const std::string captured = work_.path + "/captured.png";
  ASSERT_EQ(
      std::system(("import -display " + display() + " -window " + window.id + " PNG24:" + captured)
                      .c_str()),
      0);
  // SDL turns the signal into a quit: the window closes and the program ends cleanly.
  EXPECT_EQ(game->stop(), 0) << output();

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

TEST_F(WindowUnderXvfb, AFrameLargerThanTheScreenOpensReducedInsideIt) {
  ASSERT_TRUE(startX("1024x1400"));
  auto game = startWindow(display(), work_.path, "frames 2\nshot s.png\nwait 600\n",
                          {"--frame", "1536x2048"});
  ASSERT_GT(game->pid(), 0);
  const std::string shot = work_.path + "/s.png";
  ASSERT_TRUE(waitFor([&] { return fs::exists(shot) && fs::file_size(shot) > 0; }, 120))
      << output();

  const WindowInfo w = findWindow(display());
  ASSERT_FALSE(w.id.empty()) << "no window named " << kTestSceneTitle;
  EXPECT_GE(w.x, 0);
  EXPECT_GE(w.y, 0);
  EXPECT_LE(w.x + w.width, 1024);
  EXPECT_LE(w.y + w.height, 1400);
  EXPECT_NEAR(w.width * 4.0 / 3.0, w.height, 1.5) << w.width << "x" << w.height << " is not 3:4";

  // The game fills the reduced window, so the mouse lands where the game shows: a press at
  // the middle of the window is a touch at the middle of the design space.
  ASSERT_TRUE(xdotool(display(), "mousemove --window " + w.id + " " + std::to_string(w.width / 2) +
                                     " " + std::to_string(w.height / 2) + " click 1"));
  const std::string trace = work_.path + "/trace";
  ASSERT_TRUE(waitFor([&] { return readFile(trace).find("layer down") != std::string::npos; }, 20))
      << readFile(trace);
  float x = 0, y = 0;
  const std::string text = readFile(trace);
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("layer down"), "layer down %f %f", &x, &y), 2);
  EXPECT_NEAR(x, 384, 2);
  EXPECT_NEAR(y, 512, 2);

  EXPECT_EQ(game->stop(), 0);
  EXPECT_EQ(linesContaining(readFile(work_.path + "/stderr"), "1536x2048"), 1) << output();
  engine::Image frame;
  ASSERT_TRUE(frame.loadPng(shot));
  EXPECT_EQ(frame.width(), w.width);
  EXPECT_EQ(frame.height(), w.height);
  expectPicture(frame, "Home.png", 100, 900);
}

TEST_F(WindowUnderXvfb, WithoutASoundDeviceOneLineSaysSoundIsOff) {
  if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound device";
  ASSERT_TRUE(startX("1024x1280"));
  // No SDL_AUDIODRIVER: SDL probes the real drivers, as on a player's machine.
  auto game = startWindow(display(), work_.path, "frames 2\n", {}, {{"SDL_AUDIODRIVER", ""}});
  ASSERT_GT(game->pid(), 0);
  EXPECT_EQ(game->wait(nullptr, 120), 0);
  const std::string errors = readFile(work_.path + "/stderr");
  EXPECT_EQ(linesContaining(errors, "ALSA lib"), 0) << errors;
  EXPECT_EQ(linesContaining(errors, "sound is off"), 1) << errors;
}

}  // namespace
}  // namespace orvane_test
