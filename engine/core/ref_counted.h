#pragma once

namespace engine {

// Intrusive reference count shared by nodes, actions, textures and requests.
// A new object starts with one reference owned by its creator; `autorelease` hands that
// reference to the pool, which drops it at the end of the frame. Whoever keeps the object
// longer (a parent, the action manager, a RefPtr) retains it.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain();
  // Deletes the object when the last reference goes.
  void release();
  // Moves the creator's reference into the current autorelease pool; returns this.
  RefCounted* autorelease();
  int refCount() const { return refs_; }

 protected:
  RefCounted() = default;
  virtual ~RefCounted();

 private:
  int refs_ = 1;
};

// Autoreleases a new object and returns it: the usual body of a `create` function,
// `return autoreleased(new Sprite(texture));` (constructors may stay private).
template <class T>
T* autoreleased(T* obj) {
  obj->autorelease();
  return obj;
}

}  // namespace engine
