#include "engine/render/change_recorder.h"

#include "engine/assets/texture.h"

namespace engine {

void ChangeRecorder::beginFrame(int pixels_w, int pixels_h, Size design) {
  design_ = design;
  open_ = pixels_w > 0 && pixels_h > 0 && design.width > 0 && design.height > 0;
  if (open_) tracker_.beginFrame(pixels_w, pixels_h, design);
}

void ChangeRecorder::clear(float r, float g, float b, float a) {
  if (!open_) return;
  const float rgba[4] = {r, g, b, a};
  tracker_.cleared(rgba);
}

void ChangeRecorder::drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend,
                              const void* owner) {
  if (!open_ || !corners) return;
  // What the renderer would not draw either: off the frame, or no alpha under "over".
  const Box box = boxOf(corners);
  if (box.max_x <= 0 || box.max_y <= 0 || box.min_x >= design_.width ||
      box.min_y >= design_.height)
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

void ChangeRecorder::endFrame() {
  if (!open_) return;
  open_ = false;
  changed_ = !tracker_.endFrame().none();
}

}  // namespace engine
