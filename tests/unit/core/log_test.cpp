// The platform log: every line reaches the trace whole, however long (short lines are
// formatted on the stack, long ones on the heap).
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
