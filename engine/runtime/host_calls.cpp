/*
 * Forwards class-level host calls to one replaceable back end, and implements Registry, a back end
 * that finds its methods in a map. The free callStatic() gives false both without a back end and
 * when the back end reports a failed look-up.
 */
#include "engine/runtime/host_calls.h"

#include "engine/core/log.h"

namespace engine::host {
namespace {
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> b;
  return b;
}
}  // namespace

void setBackend(std::unique_ptr<Backend> b) { current() = std::move(b); }
Backend* backend() { return current().get(); }

bool callStatic(const std::string& class_path, const std::string& method,
                const std::string& signature) {
  return current() && current()->callStatic(class_path, method, signature);
}

void Registry::add(const std::string& class_path, const std::string& method,
                   const std::string& signature, std::function<void()> fn) {
  // Adding the same three-part key again replaces the earlier function.
  methods_[{class_path, method, signature}] = std::move(fn);
}

void Registry::remove(const std::string& class_path, const std::string& method) {
  for (auto it = methods_.begin(); it != methods_.end();) {
    // The signature is not compared, so every overload of the method goes.
    if (std::get<0>(it->first) == class_path && std::get<1>(it->first) == method)
      it = methods_.erase(it);
    else
      ++it;
  }
}

bool Registry::callStatic(const std::string& class_path, const std::string& method,
                          const std::string& signature) {
  auto it = methods_.find({class_path, method, signature});
  if (it == methods_.end()) return false;
  trace("host", method);
  // A method registered without a function still counts as found and traced.
  if (it->second) it->second();
  return true;
}

}  // namespace engine::host
