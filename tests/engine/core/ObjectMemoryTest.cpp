// Where objects and components are made: those of one kind made in a row lie in a row, and a freed block serves
// the next object of its size.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectMemory.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

struct Marker : Component {
  ENGINE_COMPONENT(Marker)
  double payload[5] = {};
};

TEST(ObjectMemory, ComponentsOfAKindMadeInARowLieInARow) {
  if (!ObjectMemory::Pooled()) GTEST_SKIP() << "sanitizer build: objects take the ordinary heap";
  World world;
  std::vector<std::uintptr_t> at;
  for (int i = 0; i < 200; ++i) {
    // Objects with names too long to sit inside the string: other allocations land between the components.
    GameObject* object = world.CreateObject("an object whose name does not fit in place " + std::to_string(i));
    at.push_back(reinterpret_cast<std::uintptr_t>(object->AddComponent<Marker>()));
  }
  constexpr size_t kAlign = alignof(std::max_align_t);  // 16 on the desktop, 8 in the browser
  auto block = [](size_t size) { return (size + kAlign - 1) / kAlign * kAlign; };
  // The objects themselves share the blocks' row only if they happen to be of the same size.
  const size_t step = block(sizeof(GameObject)) == block(sizeof(Marker)) ? 2 * block(sizeof(Marker))
                                                                          : block(sizeof(Marker));
  int inStep = 0;
  for (size_t i = 1; i < at.size(); ++i)
    if (at[i] - at[i - 1] == step) ++inStep;
  EXPECT_GE(inStep, 190);  // a new slab may start now and then
}

TEST(ObjectMemory, FreedBlocksServeTheNextOfTheirSize) {
  void* first = ObjectMemory::Allocate(48);
  ObjectMemory::Free(first, 48);
  void* again = ObjectMemory::Allocate(48 - alignof(std::max_align_t) + 1);  // same 48-byte class
  EXPECT_EQ(again == first, ObjectMemory::Pooled());
  ObjectMemory::Free(again, 40);
  void* big = ObjectMemory::Allocate(1 << 20);  // beyond the slabs: the ordinary heap
  ASSERT_NE(big, nullptr);
  ObjectMemory::Free(big, 1 << 20);
}

}  // namespace
