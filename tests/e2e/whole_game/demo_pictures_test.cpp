// The program's --demo headless, drawn small, without --data: it must end well and name, after
// the line that gives its folder, exactly the pictures that the demo's scripts (app/demo)
// take and the burger's saved picture, each a PNG of its size in that folder, a new one of its
// own that outlives the run. Without a drawing context the test says it skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/drawing/program_run.h"
#include "tests/support/dump_checks.h"

namespace {

namespace fs = std::filesystem;
using orvane_test::Lines;

constexpr int kFrameW = 96, kFrameH = 128;

// The pictures the demo's scripts take with `shot`, and the saved burger, sorted.
Lines picturesTaken() {
  Lines want = {"screenshot.png"};
  for (const auto& part : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "app/demo")) {
    if (part.path().extension() != ".script") continue;
    for (const std::string& line : orvane_test::linesOf(orvane_test::readFile(part.path()))) {
      if (line.rfind("shot ", 0) != 0) continue;
      want.push_back(line.substr(line.find_first_not_of(' ', 5)));
    }
  }
  std::sort(want.begin(), want.end());
  return want;
}

// The width and height of the PNG header of `path`; false when it is no PNG.
bool pngSize(const std::string& path, uint32_t* w, uint32_t* h) {
  static const unsigned char kHead[16] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n',
                                          0,    0,   0,   0x0d, 'I',  'H',  'D',  'R'};
  unsigned char head[24] = {};
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(head), sizeof head);
  if (!std::equal(std::begin(kHead), std::end(kHead), head)) return false;
  auto big = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           uint32_t(head[at + 3]);
  };
  *w = big(16);
  *h = big(20);
  return true;
}

TEST(DemoThroughTheProgram, NamesEveryPictureItTookInANewFolderOfItsOwn) {
  orvane_test::TempDir work;
  auto env = orvane_test::programEnv();
  env["TMPDIR"] = work.path;
  orvane_test::Process demo({ORVANE_PROGRAM, "--headless", "--demo", "--frame",
                             std::to_string(kFrameW) + "x" + std::to_string(kFrameH), "--assets",
                             ORVANE_ASSET_DIR, "--trace", work.path + "/trace"},
                            env, work.path + "/output", false, "", work.path + "/errors");
  const int status = demo.wait(nullptr, 120);
  const std::string errors = orvane_test::readFile(work.path + "/errors");
  ASSERT_EQ(status, 0) << errors;
  if (orvane_test::readFile(work.path + "/trace").find("no drawing context") != std::string::npos)
    GTEST_SKIP() << "no drawing context";

  const std::string says = "orvane: demo pictures are in ";
  const size_t at = errors.find(says);
  ASSERT_NE(at, std::string::npos) << "the demo does not say where its pictures are:\n" << errors;
  const Lines listing = orvane_test::linesOf(errors.substr(at + says.size()));
  ASSERT_FALSE(listing.empty());
  const std::string folder = listing[0];
  Lines named(listing.begin() + 1, listing.end());
  while (!named.empty() && named.back().empty()) named.pop_back();

  EXPECT_EQ(folder.rfind(work.path + "/orvane-demo-", 0), 0u)
      << "the folder " << folder << " is not a new one of its own under " << work.path;
  const Lines want = picturesTaken();
  EXPECT_EQ(named, want) << "the pictures named, against the pictures taken";
  for (const std::string& name : want) {
    SCOPED_TRACE(name);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(fs::exists(folder + "/" + name)) << "not in " << folder;
    ASSERT_TRUE(pngSize(folder + "/" + name, &w, &h)) << "not a PNG";
    // The burger's picture has the window's size, whatever the frame.
    const bool burger = name == "screenshot.png";
    EXPECT_EQ(w, burger ? 768u : uint32_t(kFrameW));
    EXPECT_EQ(h, burger ? 1024u : uint32_t(kFrameH));
  }
}

}  // namespace
