/*
 * Counts references and lets a pool postpone a release: autorelease leaves the count unchanged,
 * and drain later gives up that reference.
 */
#include "engine/core/ref_counted.h"

#include <cassert>

#include "engine/core/autorelease_pool.h"

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::retain() {
  assert(refs_ > 0);
  ++refs_;
}

void RefCounted::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(RefCounted* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain() {
  while (!objects_.empty()) {
    std::vector<RefCounted*> batch;
    // Emptied before the walk, since a destructor may add objects and reallocate the vector; the
    // outer loop releases those next.
    batch.swap(objects_);
    for (RefCounted* obj : batch) obj->release();
  }
}

}  // namespace engine
