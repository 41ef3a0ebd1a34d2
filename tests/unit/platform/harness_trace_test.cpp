// The harness writes each trace line through to its sink as it comes and keeps in memory
// only as many lines as it was asked to: none for the runner, a bounded ring for the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/harness/harness.h"
#include "tests/unit/platform/platform_fixture.h"

namespace engine::testing {
namespace {

using HarnessTraceTest = ProbeGameTest;

TEST_F(HarnessTraceTest, LinesGoThroughToTheSinkAndOnlyTheAskedForAreKept) {
  struct Case {
    size_t keep;
    std::vector<std::string> kept;
  };
  const Case cases[] = {{0, {}}, {2, {"log: line 8", "log: line 9"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    std::vector<std::string> written;
    platform::HarnessOptions options;
    options.keep_lines = c.keep;
    options.echo = [&written](const std::string& line) { written.push_back(line); };
    platform::Harness h(probeGame(), options);
    h.start();
    const size_t before = written.size();
    for (int i = 0; i < 10; ++i) {
      log("line %d", i);
      // Written at once, not at the end of the run.
      ASSERT_EQ(written.size(), before + static_cast<size_t>(i) + 1);
      EXPECT_EQ(written.back(), "log: line " + std::to_string(i));
    }
    EXPECT_EQ(std::vector<std::string>(h.lines().begin(), h.lines().end()), c.kept);
  }
}

}  // namespace
}  // namespace engine::testing
