#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/assets/texture.h"
#include "engine/core/ref_ptr.h"

namespace engine {

// Frames from picture files with one delay per frame; the cache supplies the textures.
class Animation : public RefCounted {
 public:
  static Animation* create(const std::vector<std::string>& files, float delay_per_frame);
  // Frames named by a pattern with one "%d" ("egg%d.png"), numbered `first` to `last` in
  // rising order. A pattern without "%d" or an empty range gives an animation of no frames.
  static Animation* createNumbered(const std::string& pattern, int first, int last,
                                   float delay_per_frame);
  const std::vector<RefPtr<Texture>>& frames() const { return frames_; }
  const std::vector<std::string>& files() const { return files_; }
  float delay() const { return delay_; }

 private:
  Animation(const std::vector<std::string>& files, float delay);
  std::vector<std::string> files_;
  std::vector<RefPtr<Texture>> frames_;
  float delay_;
};

// Shows each frame of an animation on a sprite at its own picture's size; the sprite keeps
// the last frame.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  explicit Animate(Animation* animation);
  RefPtr<Animation> animation_;
  int shown_ = -1;
};

}  // namespace engine
