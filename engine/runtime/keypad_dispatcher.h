#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref_ptr.h"

namespace engine {

class Layer;

// The device back key goes to every layer that enabled it and is on the stage, in order of
// registration. Changes during a dispatch take effect after it.
class KeypadDispatcher {
 public:
  KeypadDispatcher();
  ~KeypadDispatcher();
  void addDelegate(Layer* layer);
  void removeDelegate(Layer* layer);
  void removeAllDelegates();
  void dispatchBackKey();
  size_t count() const { return delegates_.size(); }

 private:
  std::vector<RefPtr<Layer>> delegates_;
};

}  // namespace engine
