#pragma once
// Weak handles: references that may outlive their target read as "none" once the target is destroyed.
#include <cassert>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

/// Type-erased part of a weak handle (what template copies remap and loaders resolve).
class RefBase {
 public:
  ObjectId id() const { return id_; }
  void SetId(ObjectId id) { id_ = id; }
  Object* GetObject() const { return Object::Find(id_); }

 protected:
  ObjectId id_;
};

/// Weak handle to a T. get() answers nullptr once the target is destroyed; never keep the raw pointer across frames.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { id_ = target ? static_cast<const Object*>(target)->id() : ObjectId{}; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(Object::Find(id_)); }
  T* operator->() const {
    T* target = get();
    assert(target && "dereferencing a handle whose target is gone");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { id_ = {}; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return get() == other; }
};

}  // namespace engine
