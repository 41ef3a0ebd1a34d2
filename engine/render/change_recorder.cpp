#include "engine/render/change_recorder.h"

#include "engine/assets/texture.h"

namespace engine {

void ChangeRecorder::beginFrame(int pixels_w, int pixels_h, Size design) {
  design_ = design;
  open_ = pixels_w > 0 && pixels_h > 0 && design.width > 0 && design.height > 0;
  if (open_) tracker_.beginFrame(pixels_w, pixels_h, design);
}

bool ChangeRecorder::pushTarget(Texture* picture) {
  if (!picture) return false;
  targets_.push_back(picture);
  return true;
}

void ChangeRecorder::popTarget() {
  if (!targets_.empty()) targets_.pop_back();
}

void ChangeRecorder::clear(float r, float g, float b, float a) {
  if (!targets_.empty()) {
    tracker_.targetCleared(reinterpret_cast<uintptr_t>(targets_.back()));
    return;
  }
  if (!open_) return;
  const float rgba[4] = {r, g, b, a};
  tracker_.cleared(rgba);
}

void ChangeRecorder::drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend,
                              const void* owner) {
  if (!corners) return;
  if (!targets_.empty()) return drawnIntoTarget(boxOf(corners));
  if (!open_) return;
  // What the renderer would not draw either: off the frame, or no alpha under "over".
  const Box box = boxOf(corners);
  if (box.max_x <= 0 || box.max_y <= 0 || box.min_x >= design_.width || box.min_y >= design_.height)
    return;
  if (blend == blend::NORMAL && corners[0].color.a == 0 && corners[1].color.a == 0 &&
      corners[2].color.a == 0 && corners[3].color.a == 0)
    return;
  TrackedQuad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
  q.image = reinterpret_cast<uintptr_t>(texture);
  q.version = texture ? texture->version() : 0;
  q.blend = blend;
  q.mask = mask_;
  q.target = texture && texture->is_render_target;
  q.owner = owner;
  tracker_.add(q);
}

void ChangeRecorder::drawnIntoTarget(const Box& box) {
  // The target's design units are its pixels, y up; a screen quad shows it with v = 0 at its
  // top row. One texel more all round: linear filtering reads the texels beside a sample.
  const Texture* t = targets_.back();
  const auto w = static_cast<float>(t->pixelsWide()), h = static_cast<float>(t->pixelsHigh());
  if (w <= 0 || h <= 0) return;
  tracker_.targetDrawn(reinterpret_cast<uintptr_t>(t),
                       Box{(box.min_x - 1) / w, 1 - (box.max_y + 1) / h, (box.max_x + 1) / w,
                           1 - (box.min_y - 1) / h});
}

void ChangeRecorder::endFrame() {
  if (!open_) return;
  open_ = false;
  changed_ = !tracker_.endFrame().none();
}

}  // namespace engine
