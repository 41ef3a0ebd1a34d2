#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// What a frame planner hands its submitter: the steps that draw what was queued, in order, over
// plain data. Ids (of targets and of the images quads sample) are the submitter's own names
// for its objects; the plan only compares them.

// A batch of vertices numbers at most this many quads: 16-bit indices address 65536 vertices.
constexpr size_t kMaxQuadsPerBatch = 4096;

// The screen or a render target, as quads are drawn into it.
struct PlanTarget {
  unsigned id = 0;            // the submitter's name for it (its framebuffer)
  int width = 0, height = 0;  // pixels
  Size design;                // the design rectangle stretched over them (exact fit)
  unsigned picture = 0;       // the image it draws into, which quads may sample; 0 for the screen
};

// What the quads of one draw call share.
struct DrawState {
  unsigned image = 0;
  BlendFunc blend{blend::ONE, blend::ZERO};
  bool tinted = false;  // multiplied by the vertex colour
  ColorMask mask;
  // Every quad samples texel centres only, where nearest filtering gives the pixels that
  // linear filtering gives, for less work per pixel.
  bool nearest = false;
  constexpr bool operator==(const DrawState&) const = default;
};

struct PlanStep {
  enum Kind : unsigned char {
    kBind,      // `target` becomes the one drawn into: its framebuffer, viewport, projection
    kUnbind,    // no target is open any more: the screen's framebuffer is bound back
    kClear,     // `target.id` is cleared to `rgba`, every channel; bound for it alone when it
                // is not the current target
    kVertices,  // `count` vertices from `first` of the plan's vertices go up for the draws after
    kDraw,      // `count` quads from quad `first` of the last vertices, drawn in `state`
    kScissor,   // draws and clears of the current target keep to `scissor` from now on
  };
  Kind kind;
  PlanTarget target{};
  float rgba[4] = {0, 0, 0, 0};
  DrawState state{};
  size_t first = 0, count = 0;
  // Pixels x, y (from the bottom left), width and height; a width of 0 lifts the scissor.
  int scissor[4] = {0, 0, 0, 0};
};

struct FramePlan {
  std::vector<PlanStep> steps;
  std::vector<Vertex> vertices;  // of every kVertices step, in order
  bool empty() const { return steps.empty(); }
  // Keeps the storage for the next steps.
  void clear() {
    steps.clear();
    vertices.clear();
  }
};

}  // namespace engine
