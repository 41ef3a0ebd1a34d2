#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class RefCounted;

// Named notifications for whoever listens. Observers are identified by an owner pointer and
// must remove themselves before they go away.
class NotificationCenter {
 public:
  static NotificationCenter& instance();
  using Handler = std::function<void(RefCounted* object)>;
  void addObserver(const void* owner, const std::string& name, Handler handler);
  void removeObserver(const void* owner, const std::string& name);
  void removeAllObservers(const void* owner);
  // Calls every observer of `name`; observers added or removed meanwhile take effect after.
  void postNotification(const std::string& name, RefCounted* object = nullptr);
  size_t observerCount() const { return observers_.size(); }

 private:
  struct Observer {
    const void* owner;
    std::string name;
    Handler handler;
  };
  std::vector<Observer> observers_;
};

}  // namespace engine
