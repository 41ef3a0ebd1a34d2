#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/drawing/program_run.h"
#include "tests/support/dump_checks.h"

namespace orvane_test {

// The game program headless on `script` in the folder `work` (script, data/, output), with
// `args` after the common ones; the exit status, and the peak resident memory in KB. A run
// longer than a minute is killed (status -1).
inline int runGame(const std::vector<std::string>& args, const std::string& script,
                   const std::string& work, long* max_rss_kb = nullptr,
                   std::map<std::string, std::string> env = {}) {
  writeFile(work + "/script", script);
  std::vector<std::string> argv = {ORVANE_PROGRAM, "--headless",   "--script", work + "/script",
                                   "--data",       work + "/data", "--assets", ORVANE_ASSET_DIR};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> all = programEnv();
  for (auto& [k, v] : env) all[k] = v;
  Process p(argv, all, work + "/output");
  return p.wait(max_rss_kb, 60);
}

// The environment of a run whose memory is measured: the sanitizer's quarantine would hold
// freed memory and hide what the program itself keeps.
inline std::map<std::string, std::string> measuredEnv() {
  return {{"ASAN_OPTIONS", "quarantine_size_mb=0:detect_leaks=0"}};
}

// The peak resident memory in KB of a run of `script` (as runGame); -1, and a failure of the
// test, when the run fails.
inline long peakKbOfRun(const std::vector<std::string>& args, const std::string& script) {
  TempDir work;
  long peak = 0;
  if (runGame(args, script, work.path, &peak, measuredEnv()) != 0) {
    ADD_FAILURE() << readFile(work.path + "/output");
    return -1;
  }
  return peak;
}

// The trace of the game program run headless without drawing on the runner scripts `parts`
// (paths in the source tree) played one after the other as one script, from the launch, in
// the folder `work`. A run that fails fails the test.
inline Lines playScripts(const std::vector<std::string>& parts, const std::string& work) {
  std::string script;
  for (const std::string& part : parts) {
    const std::string text = readFile(std::string(ORVANE_SOURCE_DIR) + "/" + part);
    EXPECT_FALSE(text.empty()) << "no script " << part;
    script += text;
  }
  const int status = runGame({"--no-gl", "--trace", work + "/trace"}, script, work);
  EXPECT_EQ(status, 0) << readFile(work + "/output");
  return linesOf(readFile(work + "/trace"));
}

}  // namespace orvane_test
