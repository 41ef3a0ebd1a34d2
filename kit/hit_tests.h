#pragma once

#include <initializer_list>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

// The two tests every scene's touch handlers make, in one place: a touch on a node (its
// bounding box holds the point) and a drop on a node (the two bounding boxes overlap). Edges
// count: a point on the edge hits, and boxes whose edges only touch overlap.
//
// A scene tests a touch only against what it would act on, so a touch during which a hit test
// found its node meant something to the scene; the hits are counted for whoever needs to know
// (the line's voice, which repeats the line only for a tap that meant nothing else).

namespace hit_tests_detail {
inline unsigned long hits_found = 0;  // the rendering thread's only
}  // namespace hit_tests_detail

// How many hit tests have found their node, ever.
inline unsigned long hitsFound() { return hit_tests_detail::hits_found; }

inline bool hits(const engine::Node* node, engine::Vec2 p) {
  const bool hit = node->getBoundingBox().containsPoint(p);
  if (hit) ++hit_tests_detail::hits_found;
  return hit;
}

// The index of the first entry of a table, in its order, whose node (`node_of(entry)`) holds
// `p`; -1 when none does.
template <class Entries, class NodeOf>
int firstHit(engine::Vec2 p, const Entries& entries, NodeOf node_of) {
  int i = 0;
  for (const auto& entry : entries) {
    if (hits(node_of(entry), p)) return i;
    ++i;
  }
  return -1;
}

// The index of the first node, in the order given, whose box holds `p`; -1 when none does.
inline int firstHit(engine::Vec2 p, std::initializer_list<const engine::Node*> nodes) {
  return firstHit(p, nodes, [](const engine::Node* n) { return n; });
}

inline bool overlaps(const engine::Node* dragged, const engine::Node* target) {
  return dragged->getBoundingBox().intersectsRect(target->getBoundingBox());
}
