/*
 * Diverts the engine's trace into memory while one object lives, with the platform log silenced,
 * so a test can read back what was written.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

// Collects the trace as "channel: text" lines while it lives.
class TraceCapture {
 public:
  TraceCapture() {
    engine::setPlatformLogEnabled(false);
    engine::setTraceSink([this](const std::string& channel, const std::string& text) {
      lines_.push_back(channel + ": " + text);
    });
  }
  ~TraceCapture() {
    engine::setTraceSink(nullptr);
    engine::setPlatformLogEnabled(true);
  }
  // The sink holds `this`, and the destructor of a copy would remove that sink while the original
  // is still collecting.
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> linesOf(const std::string& channel) const {
    std::vector<std::string> out;
    for (const std::string& l : lines_)
      if (l.rfind(channel + ": ", 0) == 0) out.push_back(l);
    return out;
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};
