#pragma once

// The test scene's program in a window under an X server of the test's own.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/drawing/program_run.h"
#include "tests/e2e/drawing/x_server.h"

namespace orvane_test {

// The test scene's program in the window on `display`, started in `work` (script, data/,
// trace, stdout, stderr, and the script's shots); without a script when it is empty.
inline std::unique_ptr<Process> startWindow(const std::string& display, const std::string& work,
                                            const std::string& script,
                                            const std::vector<std::string>& args,
                                            std::map<std::string, std::string> env = {}) {
  std::map<std::string, std::string> all = programEnv();
  all["DISPLAY"] = display;
  // SDL unloads the X11 and GL driver libraries it opened before the leak check runs, so the
  // few blocks they keep cannot be named, let alone suppressed; the headless runs keep the
  // check.
  all["ASAN_OPTIONS"] = "detect_leaks=0";
  for (const auto& [k, v] : env) all[k] = v;
  std::vector<std::string> argv = {ORVANE_TESTSCENE, "--data",   work + "/data",  "--trace",
                                   work + "/trace",  "--assets", ORVANE_ASSET_DIR};
  if (!script.empty()) {
    writeFile(work + "/script", script);
    argv.insert(argv.end(), {"--script", work + "/script"});
  }
  argv.insert(argv.end(), args.begin(), args.end());
  return std::make_unique<Process>(argv, all, work + "/stdout", false, work, work + "/stderr");
}

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string tool = missingXTool(); !tool.empty())
      GTEST_SKIP() << tool << " is not installed";
  }
  // What the program wrote, for a failure's message.
  std::string output() const {
    return "stdout:\n" + readFile(work_.path + "/stdout") + "stderr:\n" +
           readFile(work_.path + "/stderr");
  }
  // Starts the X server with a screen of `screen`; false (and a failure) when it does not.
  bool startX(const std::string& screen) {
    x_ = std::make_unique<XServer>(screen, work_.path);
    EXPECT_FALSE(x_->name().empty()) << "no X server could be started";
    return !x_->name().empty();
  }
  const std::string& display() const { return x_->name(); }

  TempDir work_;
  std::unique_ptr<XServer> x_;
};

}  // namespace orvane_test
