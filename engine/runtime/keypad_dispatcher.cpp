/*
 * Holds a retained list of layers without duplicates and offers the back key to those under a
 * given scene. The order of registration is the order of delivery.
 */
#include "engine/runtime/keypad_dispatcher.h"

#include <algorithm>

#include "engine/scene/layer.h"

namespace engine {

KeypadDispatcher::KeypadDispatcher() = default;
KeypadDispatcher::~KeypadDispatcher() = default;
void KeypadDispatcher::removeAllDelegates() { delegates_.clear(); }

void KeypadDispatcher::addDelegate(Layer* layer) {
  for (const auto& d : delegates_)
    if (d.get() == layer) return;
  delegates_.emplace_back(layer);
}

void KeypadDispatcher::removeDelegate(Layer* layer) {
  delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(),
                                  [layer](const RefPtr<Layer>& d) { return d.get() == layer; }),
                   delegates_.end());
}

namespace {

bool isInside(const Node* node, const Node* scene) {
  // The walk starts at the node itself, so a scene is inside itself; a detached layer runs out of
  // parents and is refused.
  for (; node; node = node->getParent())
    if (node == scene) return true;
  return false;
}

}  // namespace

void KeypadDispatcher::dispatchBackKey(const Node* scene) {
  // A handler may replace the scene (and so unregister layers): walk a copy.
  const std::vector<RefPtr<Layer>> snapshot = delegates_;
  for (const auto& d : snapshot) {
    if (scene && !isInside(d.get(), scene)) continue;
    // The live list is asked again before each call: if the first layer's handler removes the
    // second, the second is skipped, while a layer added meanwhile waits for the next key.
    const bool still = std::any_of(delegates_.begin(), delegates_.end(),
                                   [&d](const RefPtr<Layer>& x) { return x == d; });
    if (still) d->keyBackClicked();
  }
}

}  // namespace engine
