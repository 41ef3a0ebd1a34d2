#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/harness/harness.h"

// The harness with questions about its trace, for tests: whether a line was written, how
// often, where, and whether lines came in an order. It keeps the latest kKeptLines lines
// unless the options ask for another number; indices count from the oldest one kept.
class TestHarness : public engine::platform::Harness {
 public:
  static constexpr size_t kKeptLines = 100000;

  TestHarness(engine::platform::GameHooks hooks, engine::platform::HarnessOptions options)
      : Harness(std::move(hooks), keeping(std::move(options))) {}

  bool has(const std::string& line) const { return find(line) >= 0; }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(lines().begin(), lines().end(), line));
  }
  // Index of the first line equal to `line` at or after `from`; -1 when absent.
  int find(const std::string& line, int from = 0) const {
    for (size_t i = static_cast<size_t>(std::max(0, from)); i < lines().size(); ++i)
      if (lines()[i] == line) return static_cast<int>(i);
    return -1;
  }
  // Whether `want` all appear, in this order, from index `from` on; names the first one
  // missing.
  bool inOrder(const std::vector<std::string>& want, int from, std::string* missing) const {
    for (const std::string& w : want) {
      const int at = find(w, from);
      if (at < 0) {
        if (missing) *missing = w;
        return false;
      }
      from = at + 1;
    }
    return true;
  }

 private:
  static engine::platform::HarnessOptions keeping(engine::platform::HarnessOptions options) {
    if (options.keep_lines == 0) options.keep_lines = kKeptLines;
    return options;
  }
};
