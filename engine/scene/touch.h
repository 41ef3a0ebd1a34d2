#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref_counted.h"

namespace engine {

// One finger. The view location is in frame pixels (origin top-left, as platforms deliver
// it); `getLocation` is the same point in design units (origin bottom-left).
class Touch : public RefCounted {
 public:
  Touch(int id, Vec2 view, Vec2 design) : id_(id), view_(view), design_(design) {}
  int getId() const { return id_; }
  Vec2 getLocationInView() const { return view_; }
  Vec2 getLocation() const { return design_; }
  void moveTo(Vec2 view, Vec2 design) {
    view_ = view;
    design_ = design;
  }

 private:
  int id_;
  Vec2 view_, design_;
};

}  // namespace engine
