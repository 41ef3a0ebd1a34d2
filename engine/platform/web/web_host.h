#pragma once

#include <memory>

#include "engine/runtime/host_calls.h"

namespace engine::platform {

// The host of a page: the host methods the game registers (each call traced as on the
// desktop), each also handed to the page's `window.orvaneHost` object, which a page may fill
// in with what its host does (an ad, a promotion); a method it lacks does nothing more.
class WebHost : public host::Backend {
 public:
  explicit WebHost(std::unique_ptr<host::Registry> registry) : registry_(std::move(registry)) {}

  bool callStatic(const std::string& class_path, const std::string& method,
                  const std::string& signature) override;

 private:
  std::unique_ptr<host::Registry> registry_;
};

}  // namespace engine::platform
