// The runner writes the trace through to its file and keeps none of it: a run of many
// lines holds no more memory than a run of a few, the lines are in the file while the
// program still runs, and a trace that cannot be written fails the run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/program/program.h"

namespace orvane_test {
namespace {

// The menu's node tree (about 2 KB) dumped `dumps` times; the peak memory, -1 on failure.
long dumpsPeakKb(int dumps) {
  std::string script = "frames 1\ntap 398 177\nframes 1\n";
  for (int i = 0; i < dumps; ++i) script += "dump\n";
  return peakKbOfRun({"--no-gl", "--trace", "/dev/null"}, script);
}

TEST(RunnerTrace, IsNotKeptInMemory) {
  const long few = dumpsPeakKb(100);
  const long many = dumpsPeakKb(6000);  // about 12 MB of trace
  ASSERT_GT(few, 0);
  ASSERT_GT(many, 0);
  EXPECT_LT(many - few, 4 * 1024) << "KB: " << few << " then " << many;
}

TEST(RunnerTrace, LinesAreInTheFileWhileTheProgramRuns) {
  TempDir work;
  const std::string trace = work.path + "/trace";
  Process p({ORVANE_PROGRAM, "--headless", "--no-gl", "--script", "-", "--data",
             work.path + "/data", "--assets", ORVANE_ASSET_DIR, "--trace", trace},
            programEnv(), work.path + "/output", true);
  ASSERT_TRUE(p.write("frames 1\n"));
  bool seen = false;
  for (int i = 0; i < 2000 && !seen; ++i) {
    seen = readFile(trace).find("scene: SplashActivity\n") != std::string::npos;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(seen) << readFile(trace);
  EXPECT_EQ(p.wait(), 0) << readFile(work.path + "/output");
}

// A trace that cannot be written (a full disk) is a failed run, not a quiet success.
TEST(RunnerTrace, AFailedWriteFailsTheRun) {
  TempDir work;
  const int status = runGame({"--no-gl", "--trace", "/dev/full"}, "frames 2\n", work.path);
  const std::string output = readFile(work.path + "/output");
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("/dev/full"), std::string::npos) << output;
}

}  // namespace
}  // namespace orvane_test
