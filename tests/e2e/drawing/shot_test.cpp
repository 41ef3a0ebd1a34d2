// `shot` through the program headless: frame-sized RGB pictures of the test scene, and a run
// whose drawing context cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/image.h"
#include "tests/e2e/drawing/program_run.h"
#include "tests/e2e/drawing/scene_probe.h"

namespace orvane_test {
namespace {

// The test scene after its block was dragged from (400, 400) to (250, 600).
constexpr const char* kDragThenShot =
    "frames 1\n"
    "drag 400 400 250 600 5\n"
    "frames 1\n"
    "shot s.png\n";

TEST(HeadlessShot, FrameSizedRgbPictureOfTheScene) {
  struct Case {
    std::vector<std::string> args;
    int width, height;
  };
  const Case cases[] = {{{}, 768, 1024}, {{"--frame", "384x512"}, 384, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TempDir work;
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(runTestScene(args, kDragThenShot, work.path), 0) << readFile(work.path + "/output");
    const std::string png = work.path + "/s.png";
    EXPECT_EQ(pngColourType(png), 2) << "no alpha channel";
    engine::Image shot;
    ASSERT_TRUE(shot.loadPng(png));
    ASSERT_EQ(shot.width(), c.width);
    ASSERT_EQ(shot.height(), c.height);
    expectPicture(shot, "Home.png", 100, 900);
    expectPicture(shot, "finalarrow.png", 250, 600);
    expectDesignRgb(shot, 400, 400, {0, 0, 0});  // where the block was
  }
}

// Without EGL the run goes on undrawn: `shot` logs one line, writes nothing, and the script
// still reaches its end.
TEST(HeadlessShot, NoDrawingContextLogsAndGoesOn) {
  TempDir work;
  const int status = runTestScene({"--headless"}, "frames 1\nshot s.png\ntap 100 900\n", work.path,
                                  {{"__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent"}});
  EXPECT_EQ(status, 0) << readFile(work.path + "/output");
  const std::string trace = readFile(work.path + "/trace");
  EXPECT_NE(trace.find("log: no drawing context: running without drawing\n"), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("log: shot s.png: no drawing context\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("log: button pressed\n"), std::string::npos) << trace;
  EXPECT_FALSE(std::filesystem::exists(work.path + "/s.png"));
  EXPECT_FALSE(std::filesystem::exists(work.path + "/data/s.png"));
}

}  // namespace
}  // namespace orvane_test
