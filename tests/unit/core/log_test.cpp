// The platform log and the trace: every line reaches the trace whole, however long (short
// lines are formatted on the stack, long ones on the heap); trace lines never hold control
// characters, whatever text they carry; the game's printing goes to the trace where there is
// one, to standard output where there is none.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/trace_capture.h"

namespace {

TEST(LogTest, LinesReachTheTraceWholeWhateverTheirLength) {
  engine::setPlatformLogEnabled(false);
  std::vector<std::string> lines;
  engine::setTraceSink([&](const std::string& channel, const std::string& text) {
    lines.push_back(channel + ": " + text);
  });
  const std::string just_fits(511, 'a'), one_more(512, 'b'), long_text(5000, 'c');
  engine::log("touch here");
  engine::log(" x=%0.2f", 12.5);
  engine::log("%s", just_fits.c_str());
  engine::log("%s", one_more.c_str());
  engine::log("%s!", long_text.c_str());
  engine::log("%s", "");
  engine::setTraceSink(nullptr);
  engine::log("no sink: dropped from the trace");
  engine::setPlatformLogEnabled(true);
  const std::vector<std::string> want = {"log: touch here",         "log:  x=12.50",
                                         "log: " + just_fits,       "log: " + one_more,
                                         "log: " + long_text + "!", "log: "};
  EXPECT_EQ(lines, want);
}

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

TEST(Trace, LogLinesAreEscapedToo) {
  TraceCapture capture;
  engine::log("error buffer: %s", "bad\nscene: HelloWorld");
  engine::log("%s", (std::string(600, 'a') + "\n").c_str());
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"log: error buffer: bad\\nscene: HelloWorld",
                                                       "log: " + std::string(600, 'a') + "\\n"}));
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
