#pragma once
// Enumerations written in data by name ("ScaleWithScreenSize", the game's "Continous"). Declare the names once,
// next to the enum and in its namespace:
//     ENGINE_ENUM_NAMES(ScaleMode, {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"}, ...})
// A field of such an enum loads a name, or the number of one of the values (files written before the names keep
// loading), and saves the name. Anything else is a load error naming the choices, never a silent default. Light to
// include: no JSON here (Fields does the reading and writing).
#include <span>
#include <type_traits>

namespace engine {

/// One value of an enumeration and its name in data.
template <class E>
struct EnumName {
  E value;
  const char* name;
};

/// E has names declared by ENGINE_ENUM_NAMES (found next to E by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EngineEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

}  // namespace engine

/// Declares the names of enum `Type` from a list of {value, "Name"} pairs; place it in the enum's namespace.
#define ENGINE_ENUM_NAMES(Type, ...)                                       \
  inline std::span<const ::engine::EnumName<Type>> EngineEnumNames(Type) { \
    static constexpr ::engine::EnumName<Type> names[] = __VA_ARGS__;       \
    return names;                                                          \
  }
