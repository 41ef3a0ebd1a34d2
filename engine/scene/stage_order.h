#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// When a request to a stage (an action or a timer) was made. What a node is asked to run
// before it enters waits in the node; when it enters, each request joins the stage's lists
// where it would stand had the stage held it from the start, so actions and timers always
// step in the order they were asked for.
using StageOrder = uint64_t;

// A new order, later than every one before it.
StageOrder nextStageOrder();

// A pass by index over one of a stage's lists, kept in order, that reaches the entries asked
// for before it began, as the stage would have held them all along: entries may be inserted
// anywhere while it runs (a node that enters hands over what waited in it). One inserted
// before the current entry waits for the next pass, one after it is reached in this one, and
// one asked for during the pass waits. Entries are marked, never erased, while it runs.
class StagePass {
 public:
  void begin() {
    running_ = true;
    at_ = 0;
    before_ = nextStageOrder();
  }
  void end() { running_ = false; }
  template <class T>
  bool more(const std::vector<T>& list) const {
    return at_ < list.size() && list[at_].order < before_;
  }
  void next() { ++at_; }
  size_t at() const { return at_; }

  // Inserts `entry` into `list` (kept in the order of the entries' `order`) after every
  // entry of the same or an earlier order; returns its index.
  template <class T>
  size_t insert(std::vector<T>& list, T entry) {
    const auto place =
        std::upper_bound(list.begin(), list.end(), entry.order,
                         [](StageOrder order, const T& other) { return order < other.order; });
    const size_t index = static_cast<size_t>(place - list.begin());
    list.insert(place, std::move(entry));
    if (running_ && index <= at_) ++at_;
    return index;
  }

 private:
  bool running_ = false;
  size_t at_ = 0;
  StageOrder before_ = 0;
};

}  // namespace engine
