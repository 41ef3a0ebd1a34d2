#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class RefCounted;

// Holds the creators' references of autoreleased objects until the end of the frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();

  void add(RefCounted* obj);
  // Releases every object added so far (objects released here may autorelease others;
  // those are released too).
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<RefCounted*> objects_;
};

}  // namespace engine
