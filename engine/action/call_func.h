#pragma once

#include <functional>

#include "engine/action/action.h"

namespace engine {

// Calls a function (usually a member function of the scene) when it runs.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  template <class T>
  static CallFunc* create(T* obj, void (T::*method)()) {
    return create([obj, method] { (obj->*method)(); });
  }
  void fire() override;

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

}  // namespace engine
