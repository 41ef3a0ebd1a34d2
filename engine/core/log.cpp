#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

TraceSink& sink() {
  static TraceSink s;
  return s;
}
bool g_platform_log = true;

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

}  // namespace

void setTraceSink(TraceSink s) { sink() = std::move(s); }
void setPlatformLogEnabled(bool enabled) { g_platform_log = enabled; }

void trace(const std::string& channel, const std::string& text) {
  if (sink()) sink()(channel, text);
}

void tracef(const char* channel, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = vformat(fmt, ap);
  va_end(ap);
  trace(channel, text);
}

void log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string line = vformat(fmt, ap);
  va_end(ap);
  if (g_platform_log) std::fprintf(stderr, "orvane: %s\n", line.c_str());
  trace("log", line);
}

std::string fmtNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace engine
