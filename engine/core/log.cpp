/*
 * Sends text to an optional trace sink and to the standard streams. log and tracef format first,
 * then join print in passing text to trace, the one place that calls the sink and escapes control
 * characters. The sink and the platform flag are process-wide and read without a lock, so they
 * must not be changed while another thread logs.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Built on first use, so a static initialiser elsewhere can already log. An empty function means
// no sink.
TraceSink& sink() {
  static TraceSink s;
  return s;
}
bool g_platform_log = true;

// Measures first, then formats into a buffer with room for the terminator. Each pass consumes a
// va_list, hence the copy. A format error gives an empty string.
std::string vformat(const char* fmt, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, ap);
  return std::string(buf.data(), static_cast<size_t>(n));
}

// Control characters as escapes, everything else as it is.
std::string escapeControls(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and look like control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      // Backslash, x, two digits and the terminator: byte 0x1b becomes \x1b.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

bool hasControls(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

void setTraceSink(TraceSink s) { sink() = std::move(s); }
void setPlatformLogEnabled(bool enabled) { g_platform_log = enabled; }

void trace(const std::string& channel, const std::string& text) {
  if (!sink()) return;
  if (hasControls(text))
    sink()(channel, escapeControls(text));
  else
    sink()(channel, text);
}

void print(const std::string& text) {
  if (sink()) {
    trace("log", text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void tracef(const char* channel, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = vformat(fmt, ap);
  va_end(ap);
  trace(channel, text);
}

// Lines are formatted on the stack: a game may log from a path that must not allocate (a
// bite in the eating view); only a line too long for the buffer, or a trace sink, takes memory.
void log(const char* fmt, ...) {
  char small[512];
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  // n is the full length even when the text was cut: 511 characters fit, 512 need the second pass,
  // for which ap is still unread.
  const int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  std::string long_line;
  if (n >= static_cast<int>(sizeof small)) long_line = vformat(fmt, ap);
  va_end(ap);
  const char* line = n < 0 ? "" : long_line.empty() ? small : long_line.c_str();
  if (g_platform_log) std::fprintf(stderr, "orvane: %s\n", line);
  // Tested here too, so that no std::string is built from the line without a sink.
  if (sink()) trace("log", line);
}

std::string fmtNumber(double v) {
  char buf[64];
  // Six significant digits: 1234567 prints as 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace engine
