#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

// Keeps the single-element blocks a container gives back (a map's nodes) for its next ones, so
// that records which come and go with pictures cost no allocation once warm. Arrays (a map's
// buckets) go straight to the heap. Blocks of any size share one recycler, each size in a list
// of its own; the recycler frees them all when it goes, so it must outlive its containers.
class BlockRecycler {
 public:
  BlockRecycler() = default;
  BlockRecycler(const BlockRecycler&) = delete;
  BlockRecycler& operator=(const BlockRecycler&) = delete;
  ~BlockRecycler() {
    for (Kept& k : kept_)
      for (void* block : k.blocks) ::operator delete(block);
  }

  void* take(std::size_t size) {
    std::vector<void*>& blocks = listFor(size);
    if (blocks.empty()) return ::operator new(size);
    void* block = blocks.back();
    blocks.pop_back();
    return block;
  }
  void give(void* block, std::size_t size) { listFor(size).push_back(block); }

 private:
  struct Kept {
    std::size_t size;
    std::vector<void*> blocks;
  };
  std::vector<void*>& listFor(std::size_t size) {
    for (Kept& k : kept_)
      if (k.size == size) return k.blocks;
    kept_.push_back({size, {}});
    return kept_.back().blocks;
  }
  // A container asks for one or two sizes of block: a short list, searched in turn.
  std::vector<Kept> kept_;
};

template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  explicit RecyclingAllocator(BlockRecycler* recycler) : recycler_(recycler) {}
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>& other) : recycler_(other.recycler()) {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(recycler_->take(sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1)
      recycler_->give(p, sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }

  BlockRecycler* recycler() const { return recycler_; }
  template <class U>
  bool operator==(const RecyclingAllocator<U>& other) const {
    return recycler_ == other.recycler();
  }

 private:
  BlockRecycler* recycler_;
};

}  // namespace engine
