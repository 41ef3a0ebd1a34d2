/*
 * Keeps per-frame updates and keyed timers in two lists and runs them from update(). Removal marks
 * an entry dead; compact() erases dead entries at once when no pass runs, otherwise at the end of
 * update(), so positions stay valid while call-backs run. Timer look-ups skip dead entries, so a
 * key can be scheduled again in the very pass that removed it.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const Node* target, std::function<void(float)> fn, bool paused,
                               StageOrder order) {
  // A target has at most one live update: a second request is dropped whole, with its call-back,
  // pause state and order.
  for (Update& u : updates_)
    if (u.target == target && !u.dead) return;
  update_pass_.insert(updates_, Update{target, std::move(fn), paused, order});
}

void Scheduler::unscheduleUpdate(const Node* target) {
  for (Update& u : updates_)
    if (u.target == target) u.dead = true;
  if (!running_pass_) compact();
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) {
  for (Timer& t : timers_)
    if (t.target == target && t.key == key && !t.dead) return &t;
  return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
  for (const Timer& t : timers_)
    if (t.target == target && t.key == key && !t.dead) return &t;
  return nullptr;
}

void Scheduler::schedule(const Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay, bool paused,
                         StageOrder order) {
  if (Timer* t = findTimer(target, key)) {
    // The running timer also keeps its old call-back, elapsed time and call count; the new
    // arguments other than the interval are ignored.
    t->interval = interval;
    return;
  }
  // The last field is true only for a positive delay. With delay 0 the first call comes after one
  // interval, not at once.
  timer_pass_.insert(timers_, Timer{target, key, std::move(fn), interval, delay, repeat, paused,
                                    order, false, delay > 0});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  if (Timer* t = findTimer(target, key)) t->dead = true;
  if (!running_pass_) compact();
}

void Scheduler::unscheduleAll(const Node* target) {
  for (Update& u : updates_)
    if (u.target == target) u.dead = true;
  for (Timer& t : timers_)
    if (t.target == target) t.dead = true;
  if (!running_pass_) compact();
}

// During a pass this also silences the entries the pass has not reached yet.
void Scheduler::unscheduleEverything() {
  for (Update& u : updates_) u.dead = true;
  for (Timer& t : timers_) t.dead = true;
  if (!running_pass_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return findTimer(target, key) != nullptr;
}

void Scheduler::pauseTarget(const Node* target) {
  for (Update& u : updates_)
    if (u.target == target) u.paused = true;
  for (Timer& t : timers_)
    if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
  for (Update& u : updates_)
    if (u.target == target) u.paused = false;
  for (Timer& t : timers_)
    if (t.target == target) t.paused = false;
}

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::update(float dt) {
  running_pass_ = true;
  // What is asked for during a pass waits for the next frame (see StagePass); entries are
  // only marked dead while a pass runs.
  for (update_pass_.begin(); update_pass_.more(updates_); update_pass_.next()) {
    const Update& u = updates_[update_pass_.at()];
    if (u.dead || u.paused) continue;
    auto fn = u.fn;  // the call-back may unschedule itself
    fn(dt);
  }
  update_pass_.end();
  for (timer_pass_.begin(); timer_pass_.more(timers_); timer_pass_.next()) {
    Timer* t = &timers_[timer_pass_.at()];
    if (t->dead || t->paused) continue;
    t->elapsed += dt;
    float due = t->delayed ? t->delay : t->interval;
    // Catches up after a long frame: with interval 0.5 and 1.25 s elapsed it fires twice and
    // carries 0.25 over. A call-back that unschedules its own timer ends the loop.
    while (!t->dead && t->elapsed >= due) {
      const float fire_dt = t->elapsed;
      t->elapsed = due > 0 ? t->elapsed - due : 0;
      t->delayed = false;
      // `times` counts the calls already made, so repeat 2 makes the third call the last.
      const bool last = t->repeat != kRepeatForever && t->times >= t->repeat;
      ++t->times;
      // Marked before the call, so the last call-back already finds its key free and may schedule
      // it afresh.
      if (last) t->dead = true;
      auto fn = t->fn;
      // Timed calls are given the nominal delay or interval; every-frame timers get the time
      // really accumulated.
      fn(due > 0 ? due : fire_dt);
      t = &timers_[timer_pass_.at()];  // the call-back may have grown the list
      due = t->interval;
      if (due <= 0) break;  // every-frame timers fire once per frame
    }
  }
  timer_pass_.end();
  running_pass_ = false;
  compact();
}

void Scheduler::compact() {
  updates_.erase(
      std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
      updates_.end());
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
      timers_.end());
}

}  // namespace engine
