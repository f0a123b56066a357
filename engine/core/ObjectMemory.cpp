#include "engine/core/ObjectMemory.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace engine::ObjectMemory {
namespace {

// Under AddressSanitizer every object takes the ordinary heap, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kLargest = 4096;  // larger objects are rare and take the ordinary heap
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// The blocks of one size: a free list, then the rest of the newest slab.
struct SizeClass {
  FreeBlock* freeList = nullptr;
  char* next = nullptr;
  char* end = nullptr;
};

struct Pools {
  SizeClass classes[kLargest / kAlign];
  std::vector<std::unique_ptr<char[]>> slabs;  // kept for the program's life: blocks are reused, never returned
};

Pools& ThePools() {
  static Pools* pools = new Pools();  // never destroyed: objects may be freed during static destruction
  return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kAlign - 1) / kAlign - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  SizeClass& sizeClass = ThePools().classes[index];
  if (FreeBlock* block = sizeClass.freeList) {
    sizeClass.freeList = block->next;
    return block;
  }
  const std::size_t blockBytes = (index + 1) * kAlign;
  if (!sizeClass.next || blockBytes > static_cast<std::size_t>(sizeClass.end - sizeClass.next)) {
    const std::size_t slabBytes = std::max(kSlabBytes, blockBytes * 16);
    auto& slab = ThePools().slabs.emplace_back(new char[slabBytes]);
    sizeClass.next = slab.get();
    sizeClass.end = slab.get() + slabBytes;
  }
  void* block = sizeClass.next;
  sizeClass.next += blockBytes;
  return block;
}

bool Pooled() { return kPooled; }

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  SizeClass& sizeClass = ThePools().classes[ClassOf(size)];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.freeList;
  sizeClass.freeList = freed;
}

}  // namespace engine::ObjectMemory
