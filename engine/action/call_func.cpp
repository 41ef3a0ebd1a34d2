/*
 * Runs a stored function when the action is stepped; an empty function is skipped.
 */
#include "engine/action/call_func.h"

#include "engine/core/ref_counted.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
  return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::fire() {
  if (fn_) fn_();
}

}  // namespace engine
