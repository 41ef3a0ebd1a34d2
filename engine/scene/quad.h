#pragma once

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture;

// Hands the renderer the rectangle (0, 0)-(size) of a node through its world transform,
// mapped to the whole texture (or flat colour when `texture` is null), as `owner`'s quad.
void submitQuad(Renderer* r, const AffineTransform& world, Size size, Texture* texture,
                Color4B color, BlendFunc blend, const void* owner);

}  // namespace engine
