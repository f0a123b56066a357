/*
 * Gives each Object a slot in one process-wide table while it lives, and turns an id back into a
 * pointer. Construction fills a slot; destruction empties it and moves its generation on, so Find
 * tells a stale id from a current one by comparing generations. The table takes no locks, so
 * objects must be made, found and destroyed on one thread.
 */
#include "engine/core/Object.hpp"

#include <cassert>
#include <vector>

#include "engine/core/ObjectMemory.hpp"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Process-wide table behind every weak handle. Slots are reused with a new generation, so an old handle
// never finds a newer object.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<uint32_t> freeSlots;
  int nextInstanceId = 1;

  ObjectId Add(Object* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back(Slot{});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    Slot& slot = slots[id.index];
    assert(slot.generation == id.generation);
    slot.object = nullptr;
    // Generation 0 means "none", so a counter that wraps past 4294967295 goes on at 1.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(id.index);
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : id_(TheRegistry().Add(this)), instanceId_(TheRegistry().nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { TheRegistry().Remove(id_); }

Object* Object::Find(ObjectId id) {
  if (!id) return nullptr;
  Registry& registry = TheRegistry();
  if (id.index >= registry.slots.size()) return nullptr;
  const Slot& slot = registry.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

void* Object::operator new(std::size_t size) { return ObjectMemory::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Free(block, size); }

size_t Object::LiveCount() {
  // Slot 0 holds no object, hence the minus 1: 6 slots with 2 of them free make 3 live objects.
  const Registry& registry = TheRegistry();
  return registry.slots.size() - 1 - registry.freeSlots.size();
}

void Object::ResetInstanceIds() { TheRegistry().nextInstanceId = 1; }

}  // namespace engine
