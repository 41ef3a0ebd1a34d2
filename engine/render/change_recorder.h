#pragma once

#include <vector>

#include "engine/render/damage_tracker.h"
#include "engine/render/renderer.h"

namespace engine {

// Frames looked at without drawing them: each frame's quads go to a DamageTracker, which
// tells whether the frame differs from the last. For a game whose host draws, so that the
// host may skip frames that change nothing. What is drawn into a render target is not drawn
// either, but where it went is kept, so that a frame that shows the target changes there;
// a target reads back empty.
class ChangeRecorder : public Renderer {
 public:
  void drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend,
                const void* owner = nullptr) override;
  void setColorMask(ColorMask mask) override { mask_ = mask; }
  void flush() override {}
  int drawCallsLastFrame() const override { return 0; }
  void beginFrame(int pixels_w, int pixels_h, Size design) override;
  void clear(float r, float g, float b, float a) override;
  void endFrame() override;
  bool pushTarget(Texture* picture) override;
  void popTarget() override;
  Image readTarget() override { return {}; }

  // The last frame ended differed from the one before it (the first frame always does).
  bool lastFrameChanged() const { return changed_; }

 private:
  void drawnIntoTarget(const Box& box);

  DamageTracker tracker_;
  std::vector<Texture*> targets_;  // open, innermost last
  ColorMask mask_;
  Size design_;
  bool open_ = false;
  bool changed_ = true;
};

}  // namespace engine
