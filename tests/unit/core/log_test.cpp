// Trace lines never hold control characters, whatever text they carry, and the game's
// printing goes to the trace where there is one, to standard output where there is none.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/trace_capture.h"

namespace {

TEST(Trace, ControlCharactersReachTheSinkEscaped) {
  struct Case {
    std::string text, line;
  };
  const Case cases[] = {
      {"plain text", "t: plain text"},
      {"x\nscene: HelloWorld\n", "t: x\\nscene: HelloWorld\\n"},
      {"a\r\nb\tc", "t: a\\r\\nb\\tc"},
      {std::string("nul\0esc\x1b[2Jdel\x7f", 15), "t: nul\\x00esc\\x1b[2Jdel\\x7f"},
      {"caf\xc3\xa9 \\n stays", "t: caf\xc3\xa9 \\n stays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TraceCapture capture;
    engine::trace("t", c.text);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{c.line});
  }
}

TEST(Print, GoesToTheTraceAsOneLogLineWhereThereIsOne) {
  TraceCapture capture;
  ::testing::internal::CaptureStdout();
  engine::print("Http Test, dump data: x\nscene: HelloWorld\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(capture.lines(),
            std::vector<std::string>{"log: Http Test, dump data: x\\nscene: HelloWorld\\n"});
}

TEST(Print, GoesToStandardOutputAsItIsWithoutATrace) {
  ::testing::internal::CaptureStdout();
  engine::print("dump: x\nsecond");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "dump: x\nsecond\n");
}

}  // namespace
