#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/key_handlers.h"

namespace engine {

class Layer;
class Node;

// The device back key goes to every layer that enabled it and is on the stage, in order of
// registration. Changes during a dispatch take effect after it.
class KeypadDispatcher : public KeyHandlers {
 public:
  KeypadDispatcher();
  ~KeypadDispatcher();
  void addDelegate(Layer* layer) override;
  void removeDelegate(Layer* layer) override;
  void removeAllDelegates();
  // Only layers inside `scene` get the key (all of them when it is null): during a move-in
  // the old scene is still on the stage, and one key must not act in both scenes.
  void dispatchBackKey(const Node* scene);
  size_t count() const { return delegates_.size(); }

 private:
  std::vector<RefPtr<Layer>> delegates_;
};

}  // namespace engine
