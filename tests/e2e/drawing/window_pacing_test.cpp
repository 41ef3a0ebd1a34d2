// The window keeps the wall clock: a script's waits and the demo's frames last as long as
// they say (the pictures they write are at least that far apart), and the demo's window stays
// on its last picture, saying so once on standard output, until Escape closes it.
#include <gtest/gtest.h>

#include <chrono>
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

bool written(const std::string& file) { return fs::exists(file) && fs::file_size(file) > 0; }

TEST_F(WindowUnderXvfb, ScriptWaitsAndTheDemoTakeTheirTimeOnTheWallClock) {
  struct Case {
    const char* what;
    std::string script;  // none: the demo
    std::vector<std::string> args;
    const char* first;  // from the folder the program starts in
    const char* second;
    double at_least_seconds;  // between the two pictures
  };
  // The pictures are drawn at the start and the end of the frames: 120 frames begin 119/60 s
  // apart, 60 frames 59/60 s.
  const Case cases[] = {
      {"a script's wait of two seconds",
       "shot a.png\nwait 2\nshot b.png\n",
       {},
       "a.png",
       "b.png",
       1.95},
      {"the demo's sixty frames (its pictures go to the data folder)",
       "",
       {"--demo"},
       "data/demo_start.png",
       "data/demo_end.png",
       0.95},
  };
  ASSERT_TRUE(startX("1024x1280"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    auto game = startWindow(display(), work.path, c.script, c.args);
    ASSERT_GT(game->pid(), 0);
    const std::string first = work.path + "/" + c.first;
    const std::string second = work.path + "/" + c.second;
    ASSERT_TRUE(waitFor([&] { return written(second); }, 120)) << readFile(work.path + "/stderr");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the PNG is complete
    ASSERT_TRUE(written(first));
    const std::chrono::duration<double> apart =
        fs::last_write_time(second) - fs::last_write_time(first);
    EXPECT_GE(apart.count(), c.at_least_seconds);
    game->stop();
  }
}

TEST_F(WindowUnderXvfb, AfterTheDemoTheWindowStaysOnItsLastPictureUntilEscape) {
  ASSERT_TRUE(startX("1024x1280"));
  auto game = startWindow(display(), work_.path, "", {"--demo", "--frame", "576x768"});
  ASSERT_GT(game->pid(), 0);
  const std::string out = work_.path + "/stdout";
  auto said = [&] { return linesContaining(readFile(out), "demo is over") > 0; };
  waitFor([&] { return said() || !game->running(); }, 120);
  ASSERT_TRUE(said()) << output();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(game->running()) << "the window closed by itself\n" << output();
  EXPECT_EQ(readFile(out).find('\n') + 1, readFile(out).size()) << "one line: " << readFile(out);

  const WindowInfo window = findWindow(display());
  ASSERT_FALSE(window.id.empty()) << "no window named " << kTestSceneTitle;
  const std::string captured = work_.path + "/captured.png";
  ASSERT_FALSE(run("import -display " + display() + " -window " + window.id + " PNG24:" + captured +
                   " && echo ok")
                   .empty());
  engine::Image shown, last;
  ASSERT_TRUE(shown.loadPng(captured));
  ASSERT_TRUE(last.loadPng(work_.path + "/data/demo_end.png"));
  EXPECT_EQ(compareRgb(shown, last, 4).pixels_over, 0) << "the window left the last picture";

  // Escape, the game's back key while it plays, now closes the window.
  ASSERT_TRUE(xdotool(display(), "mousemove --window " + window.id + " 20 20 key Escape"));
  EXPECT_EQ(game->wait(nullptr, 30), 0) << output();
}

}  // namespace
}  // namespace orvane_test
