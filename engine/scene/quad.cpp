/*
 * Maps a node's rectangle through its world transform and submits it to the renderer as one
 * textured quad.
 */
#include "engine/scene/quad.h"

namespace engine {

void submitQuad(Renderer* r, const AffineTransform& world, Size size, Texture* texture,
                Color4B color, BlendFunc blend, const void* owner) {
  // An empty or negative size draws nothing.
  if (!r || size.width <= 0 || size.height <= 0) return;
  // Texture rows run top to bottom, so v = 0 is the top edge.
  const Vec2 bl = world.apply(Vec2(0, 0)), br = world.apply(Vec2(size.width, 0));
  // Each corner is transformed separately, so a rotated or skewed node keeps its true shape.
  const Vec2 tl = world.apply(Vec2(0, size.height)),
             tr = world.apply(Vec2(size.width, size.height));
  const Vertex corners[4] = {{bl.x, bl.y, 0, 1, color},
                             {br.x, br.y, 1, 1, color},
                             {tl.x, tl.y, 0, 0, color},
                             {tr.x, tr.y, 1, 0, color}};
  r->drawQuad(corners, texture, blend, owner);
}

}  // namespace engine
