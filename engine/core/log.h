#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform log. Every line also goes to the trace as `log: <line>`.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// What the game prints to its standard output. Where a trace is installed (standard output
// may be the trace itself) it goes there as one `log:` line; otherwise to standard output as
// it is, ended by a line break.
void print(const std::string& text);

// The trace: one line per observable event, `channel: text`. The runner and the tests install
// a sink; without one, trace lines are dropped (log lines still reach the platform log). A
// line never holds a line break or another control character: they reach the sink escaped
// (\n, \r, \t, \xHH), so text from outside cannot start a line of its own.
using TraceSink = std::function<void(const std::string& channel, const std::string& text)>;
void setTraceSink(TraceSink sink);
void trace(const std::string& channel, const std::string& text);
void tracef(const char* channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Where plain log lines go besides the trace (default: standard error; headless runs turn it
// off because the trace already carries them).
void setPlatformLogEnabled(bool enabled);

// "%g" of a number, as every trace line prints numbers.
std::string fmtNumber(double v);

}  // namespace engine
