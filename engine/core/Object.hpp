#pragma once
// Base of everything that lives in a world (game objects and components): an identity that weak handles find again.
#include <cstddef>
#include <cstdint>

namespace engine {

/// Slot index plus generation; a generation of 0 means "none". Value type, safe to keep anywhere.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

/// Anything a weak handle can point at. Copying an Object gives the copy a new identity.
class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The handle identity; looked up again at each use through the registry.
  ObjectId id() const { return id_; }
  /// A number unique among the objects created since the current world started (repeatable across runs).
  int GetInstanceID() const { return instanceId_; }

  /// The live object with this identity, or nullptr once it has been destroyed.
  static Object* Find(ObjectId id);
  /// How many objects and components exist now, in worlds and templates alike (memory checks, tests).
  static size_t LiveCount();
  /// Restarts instance numbering; the world does this when it starts so that runs repeat exactly.
  static void ResetInstanceIds();

  // Objects live in per-size slabs (ObjectMemory.hpp): those of a kind made in a row lie in a row.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

 private:
  ObjectId id_;
  int instanceId_ = 0;
};

}  // namespace engine
