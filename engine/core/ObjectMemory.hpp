#pragma once
// Where game objects and components live: blocks of one size carved from large slabs, one list of slabs per size,
// so that objects of a kind made one after another also lie one after another. A pass of the frame over ten
// thousand creeps then walks memory mostly in order instead of hopping over each creep's other allocations.
// Freed blocks are kept for the next object of the same size. Single-threaded, like the world.
#include <cstddef>

namespace engine::ObjectMemory {

/// A block of at least `size` bytes, aligned for any fundamental type.
void* Allocate(std::size_t size);
/// Gives back a block from Allocate(size), with that same size.
void Free(void* block, std::size_t size) noexcept;
/// False in sanitizer builds, where every block comes from the ordinary heap.
bool Pooled();

}  // namespace engine::ObjectMemory
