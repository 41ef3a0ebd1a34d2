#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/stage_order.h"

namespace engine {

class Node;

// Per-frame updates and timed call-backs, keyed by target and name, each run in the order
// it was asked for. Targets are paused while they are off the stage; a frame runs every
// per-frame update first, then the timers. Call-backs may schedule or unschedule anything,
// so removal marks entries and the lists are compacted after the frame's pass.
class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = 0xfffffffe;

  void scheduleUpdate(const Node* target, std::function<void(float)> fn, bool paused,
                      StageOrder order = nextStageOrder());
  void unscheduleUpdate(const Node* target);
  // `repeat` + 1 calls (kRepeatForever: endless), every `interval` s (0: every frame), the
  // first after `delay`. Re-scheduling an existing key keeps the running timer and only
  // updates its interval.
  void schedule(const Node* target, const std::string& key, std::function<void(float)> fn,
                float interval, unsigned repeat, float delay, bool paused,
                StageOrder order = nextStageOrder());
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAll(const Node* target);
  void unscheduleEverything();
  bool isScheduled(const Node* target, const std::string& key) const;
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  size_t timerCount() const;

  void update(float dt);

 private:
  struct Update {
    const Node* target;
    std::function<void(float)> fn;
    bool paused;
    StageOrder order;
    bool dead = false;
  };
  struct Timer {
    const Node* target;
    std::string key;
    std::function<void(float)> fn;
    float interval, delay;
    unsigned repeat;
    bool paused;
    StageOrder order;
    bool dead = false;
    bool delayed = false;
    unsigned times = 0;
    float elapsed = 0;
  };
  Timer* findTimer(const Node* target, const std::string& key);
  const Timer* findTimer(const Node* target, const std::string& key) const;
  void compact();

  // Both in order.
  std::vector<Update> updates_;
  std::vector<Timer> timers_;
  StagePass update_pass_, timer_pass_;
  bool running_pass_ = false;
};

}  // namespace engine
