// The window's key for the voice, pressed by xdotool in the game's own window under a real X
// server: V turns the Voice setting off and writes it, a second V turns it on again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/drawing/program_run.h"
#include "tests/e2e/drawing/window_fixture.h"
#include "tests/e2e/drawing/x_server.h"

namespace orvane_test {
namespace {

TEST_F(WindowUnderXvfb, TheVKeyTurnsTheVoiceOffAndOnAndKeepsIt) {
  ASSERT_TRUE(startX("1024x1280"));
  std::map<std::string, std::string> env = programEnv();
  env["DISPLAY"] = display();
  env["ASAN_OPTIONS"] = "detect_leaks=0";  // as for the test scene's window (window_fixture.h)
  const std::string trace = work_.path + "/trace";
  writeFile(work_.path + "/script", "wait 600\n");
  Process game({ORVANE_PROGRAM, "--data", work_.path + "/data", "--trace", trace, "--assets",
                ORVANE_ASSET_DIR, "--script", work_.path + "/script"},
               env, work_.path + "/stdout", false, work_.path, work_.path + "/stderr");
  ASSERT_GT(game.pid(), 0);
  WindowInfo window;
  ASSERT_TRUE(waitFor([&] { return !(window = findWindow(display(), "Orvane")).id.empty(); }, 60))
      << output();

  const auto pressed = [&](const std::string& line) {
    return waitFor([&] { return readFile(trace).find(line) != std::string::npos; }, 20);
  };
  ASSERT_TRUE(xdotool(display(), "mousemove --window " + window.id + " 20 20 key v"));
  EXPECT_TRUE(pressed("settings: Voice=false")) << readFile(trace);
  ASSERT_TRUE(xdotool(display(), "mousemove --window " + window.id + " 20 20 key v"));
  EXPECT_TRUE(pressed("settings: Voice=true")) << readFile(trace);
  EXPECT_EQ(game.stop(), 0) << output();
  EXPECT_NE(readFile(work_.path + "/data/settings.json").find("\"Voice\": true"), std::string::npos)
      << readFile(work_.path + "/data/settings.json");
}

}  // namespace
}  // namespace orvane_test
