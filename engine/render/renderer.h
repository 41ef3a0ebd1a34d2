#pragma once

#include <cstdint>

#include "engine/assets/image.h"
#include "engine/core/geometry.h"

namespace engine {

class Texture;

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

// Blend factors use the GL enum values (GL_ONE, GL_SRC_ALPHA, ...), so game code states them
// the way the platform documents them without including GL headers.
struct BlendFunc {
  unsigned src, dst;
  constexpr bool operator==(const BlendFunc&) const = default;
};
namespace blend {
constexpr unsigned ZERO = 0, ONE = 1, SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303,
                   DST_ALPHA = 0x0304, ONE_MINUS_DST_ALPHA = 0x0305;
// The default for pictures and labels: straight-alpha "over".
constexpr BlendFunc NORMAL{SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
}  // namespace blend

struct ColorMask {
  bool r = true, g = true, b = true, a = true;
  constexpr bool operator==(const ColorMask&) const = default;
};

// One corner of a quad: position in the current target's design space, texture coordinate,
// colour (tint and opacity).
struct Vertex {
  float x, y;
  float u, v;
  Color4B color;
};

// What nodes draw through. Nodes hand over quads; they never call GL. A null renderer (no
// drawing context) is legal everywhere: drawing is then skipped.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // The renderer of the running drawing context, or null (headless without GL).
  static Renderer* current();
  static void setCurrent(Renderer* r);

  // Queues a quad: corners in the order bottom-left, bottom-right, top-left, top-right.
  // `texture` null draws flat colour. `owner`, the node that draws it (or null), lets the
  // renderer pair the quad with the owner's quad of the last frame to see what changed.
  virtual void drawQuad(const Vertex corners[4], Texture* texture, BlendFunc blend,
                        const void* owner = nullptr) = 0;
  virtual void setColorMask(ColorMask mask) = 0;
  // Sends everything queued to the GPU.
  virtual void flush() = 0;
  virtual int drawCallsLastFrame() const = 0;

  // Starts a frame on the screen: the design rectangle (0..design.width x 0..design.height)
  // is stretched over the whole surface of pixels_w x pixels_h (exact fit, each axis alone).
  virtual void beginFrame(int pixels_w, int pixels_h, Size design) {
    (void)pixels_w, (void)pixels_h, (void)design;
  }
  // Clears the current target (screen or render target) to straight RGBA in 0..1, every
  // channel regardless of the colour mask.
  virtual void clear(float r, float g, float b, float a) { (void)r, (void)g, (void)b, (void)a; }
  // Flushes the frame; drawCallsLastFrame() then counts its draw calls.
  virtual void endFrame() {}

  // Render targets (RenderTarget): `picture`, a render target's texture, becomes the target
  // that quads and clears go to, until the matching popTarget(); its design space is its
  // pixels. The drawing side of it is made on first use, transparent, and made again the
  // same way after the drawing context was lost. False (nothing pushed) when it cannot be
  // drawn into; the renderer has logged why.
  virtual bool pushTarget(Texture* picture) = 0;
  virtual void popTarget() = 0;
  // The pixels of the current target, upright (rows top to bottom), once everything queued
  // for it is drawn; empty when there is none.
  virtual Image readTarget() = 0;
};

}  // namespace engine
