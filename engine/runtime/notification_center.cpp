/*
 * Delivers named notifications synchronously, in order of registration. The owner pointer and the
 * name together identify an observer; the owner is only compared, not retained, so it has to
 * remove its observers before it dies.
 */
#include "engine/runtime/notification_center.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter c;
  return c;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
  // A repeated registration for the same owner and name is ignored, and the first handler stays.
  for (const Observer& o : observers_)
    if (o.owner == owner && o.name == name) return;
  observers_.push_back(Observer{owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  observers_.erase(
      std::remove_if(observers_.begin(), observers_.end(),
                     [&](const Observer& o) { return o.owner == owner && o.name == name; }),
      observers_.end());
}

void NotificationCenter::removeAllObservers(const void* owner) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [&](const Observer& o) { return o.owner == owner; }),
                   observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, RefCounted* object) {
  trace("notification", name);
  // The copy keeps the loop valid, and the running handler alive, when a handler adds or removes
  // observers.
  const std::vector<Observer> snapshot = observers_;
  for (const Observer& o : snapshot) {
    if (o.name != name) continue;
    const bool still = std::any_of(observers_.begin(), observers_.end(), [&](const Observer& x) {
      return x.owner == o.owner && x.name == o.name;
    });
    // An observer removed by an earlier handler in this post is not called.
    if (still) o.handler(object);
  }
}

}  // namespace engine
