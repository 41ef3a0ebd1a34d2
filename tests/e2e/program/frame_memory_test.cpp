// `--draw` headless: every frame is drawn and finished, so a long run holds no more memory
// than a short one (unfinished frames would pile up in the GL driver).
#include <gtest/gtest.h>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

// The peak memory of a drawn run of `frames` frames on a small frame; -1 when it failed.
long drawnRunPeakKb(int frames) {
  TempDir work;
  long peak = 0;
  // The sanitizer's quarantine would hold freed memory and hide what the driver keeps.
  const int status = runGame({"--draw", "--frame", "48x64", "--trace", work.path + "/trace"},
                             "frames " + std::to_string(frames) + "\n", work.path, &peak,
                             {{"ASAN_OPTIONS", "quarantine_size_mb=0:detect_leaks=0"}});
  if (status != 0) {
    ADD_FAILURE() << readFile(work.path + "/output");
    return -1;
  }
  return peak;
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
