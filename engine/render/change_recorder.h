#pragma once

#include "engine/render/damage_tracker.h"
#include "engine/render/renderer.h"

namespace engine {

// Frames looked at without drawing them: each frame's quads go to a DamageTracker, which
// tells whether the frame differs from the last. For a game whose host draws, so that the
// host may skip frames that change nothing. Nothing can be drawn into render targets here,
// so their pictures stay as they were.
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
  bool pushTarget(Texture*) override { return false; }
  void popTarget() override {}
  Image readTarget() override { return {}; }

  // The last frame ended differed from the one before it (the first frame always does).
  bool lastFrameChanged() const { return changed_; }

 private:
  DamageTracker tracker_;
  ColorMask mask_;
  Size design_;
  bool open_ = false;
  bool changed_ = true;
};

}  // namespace engine
