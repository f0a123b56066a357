#pragma once
// Component types by the name data files use for them. Each module lists its types in one registration function
// (engine::RegisterRenderTypes, Vantor::RegisterGameTypes, ...) that start-up calls before anything loads:
//     ComponentRegistry::Register<SpriteRenderer>();
// Fields come from the component's Reflect; the registry only knows how to make an empty one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class ComponentRegistry {
 public:
  /// Makes a default-constructed component; the caller owns it.
  using Factory = std::unique_ptr<Component> (*)();

  /// Registers `typeName` (from ENGINE_COMPONENT). Registering a name again with the same factory does nothing;
  /// another factory under a name already taken is a programmer mistake (asserts; the first one is kept).
  static void Register(std::string_view typeName, Factory factory);
  /// Registers T under its ENGINE_COMPONENT name; as often as one likes.
  template <class T>
  static void Register() {
    Register(T::StaticTypeName(), &Make<T>);
  }
  /// A new component of the named type, owned by the caller; nullptr when no such type is registered.
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static bool Has(std::string_view typeName);
  /// Every registered type name, sorted.
  static std::vector<std::string> Names();

 private:
  // One function per type, so a second registration of a type passes the very same factory.
  template <class T>
  static std::unique_ptr<Component> Make() {
    return std::make_unique<T>();
  }
};

}  // namespace engine
