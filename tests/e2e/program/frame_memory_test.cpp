// `--draw` headless: every frame is drawn and finished, so a long run holds no more memory
// than a short one (unfinished frames would pile up in the GL driver).
#include <gtest/gtest.h>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

// The peak memory of a drawn run of `frames` frames on a small frame; -1 when it failed.
long drawnRunPeakKb(int frames) {
  return peakKbOfRun({"--draw", "--frame", "48x64", "--trace", "/dev/null"},
                     "frames " + std::to_string(frames) + "\n");
}

TEST(DrawnRun, MemoryStaysFlatOverTheFrames) {
  const long short_run = drawnRunPeakKb(200);
  const long long_run = drawnRunPeakKb(2000);
  ASSERT_GT(short_run, 0);
  ASSERT_GT(long_run, 0);
  EXPECT_LT(long_run - short_run, 24 * 1024) << "KB: " << short_run << " then " << long_run;
}

}  // namespace
}  // namespace orvane_test
