#pragma once
// Component types by the name data files use for them. Each component's .cpp registers its type once:
//     ENGINE_REGISTER_COMPONENT(Tower);
// The executable links engine and game libraries as whole archives, so these static registrations are never dropped.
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

  /// Registers `typeName` (from ENGINE_COMPONENT). Registering one name twice is a programmer mistake (asserts;
  /// the first registration is kept). Answers true so that it can initialise a static.
  static bool Register(std::string_view typeName, Factory factory);
  /// A new component of the named type, owned by the caller; nullptr when no such type is registered.
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static bool Has(std::string_view typeName);
  /// Every registered type name, sorted.
  static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_REGISTER_CONCAT2(a, b) a##b
#define ENGINE_REGISTER_CONCAT(a, b) ENGINE_REGISTER_CONCAT2(a, b)
/// Registers a component type under its ENGINE_COMPONENT name; write it once, at namespace scope, in the type's .cpp.
#define ENGINE_REGISTER_COMPONENT(Type)                                                                     \
  [[maybe_unused]] static const bool ENGINE_REGISTER_CONCAT(engineComponentRegistered_, __LINE__) =          \
      ::engine::ComponentRegistry::Register(Type::StaticTypeName(), []() -> std::unique_ptr<::engine::Component> { \
        return std::make_unique<Type>();                                                                    \
      })
