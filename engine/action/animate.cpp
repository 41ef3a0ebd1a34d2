/*
 * Loads an animation's textures when it is created, then turns an action's progress into a frame
 * index and puts that texture on the sprite. Animate holds a reference to its Animation, so
 * several actions can share one set of frames.
 */
#include "engine/action/animate.h"

#include <algorithm>

#include "engine/assets/texture_cache.h"
#include "engine/scene/sprite.h"

namespace engine {

Animation* Animation::create(const std::vector<std::string>& files, float delay) {
  return autoreleased(new Animation(files, delay));
}

Animation* Animation::createNumbered(const std::string& pattern, int first, int last, float delay) {
  std::vector<std::string> files;
  const size_t at = pattern.find("%d");
  // Only the first "%d" is replaced: "egg%d.png" from 1 to 3 gives egg1.png, egg2.png and
  // egg3.png.
  if (at != std::string::npos) {
    for (int n = first; n <= last; ++n)
      files.push_back(pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2));
  }
  return create(files, delay);
}

Animation::Animation(const std::vector<std::string>& files, float delay)
    : files_(files), delay_(delay) {
  // One slot per file in the same order, so an index means the same in both lists.
  for (const std::string& f : files_) frames_.emplace_back(TextureCache::instance().addImage(f));
}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  return autoreleased(new Animate(animation));
}

// The length follows from the frames: 4 frames at 0.1 seconds run for 0.4 seconds.
Animate::Animate(Animation* animation)
    : ActionInterval(animation->delay() * static_cast<float>(animation->frames().size())),
      animation_(animation) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Without this reset, a restarted one-frame animation would count as shown and not set its
  // texture again.
  shown_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  const auto& frames = animation_->frames();
  if (!sprite || frames.empty()) return;
  const int n = static_cast<int>(frames.size());
  // With 4 frames, 0.6 gives 2.4 and so index 2; 1 gives 4, past the end, and is held at 3.
  const int index = std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
  if (index == shown_) return;
  shown_ = index;
  sprite->setTextureWithSize(frames[static_cast<size_t>(index)].get());
}

}  // namespace engine
