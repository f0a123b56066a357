#pragma once
// Enumerations written in data by name ("ScaleWithScreenSize"). An unknown name is a load error naming the choices,
// never a silent default.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>

/// Declares to_json/from_json for an enum from a list of {value, "Name"} pairs; place it in the enum's namespace.
#define ENGINE_ENUM_NAMES(Type, ...)                                                                         \
  inline const std::pair<Type, const char*>* Type##Names(size_t& count) {                                  \
    static const std::pair<Type, const char*> names[] = __VA_ARGS__;                                       \
    count = sizeof(names) / sizeof(names[0]);                                                              \
    return names;                                                                                          \
  }                                                                                                        \
  inline void to_json(nlohmann::json& j, const Type& value) {                                              \
    size_t count = 0;                                                                                      \
    const auto* names = Type##Names(count);                                                                \
    for (size_t i = 0; i < count; ++i)                                                                     \
      if (names[i].first == value) {                                                                       \
        j = names[i].second;                                                                               \
        return;                                                                                            \
      }                                                                                                    \
    j = static_cast<int>(value);                                                                           \
  }                                                                                                        \
  inline void from_json(const nlohmann::json& j, Type& value) {                                            \
    size_t count = 0;                                                                                      \
    const auto* names = Type##Names(count);                                                                \
    std::string choices;                                                                                   \
    for (size_t i = 0; i < count; ++i) {                                                                   \
      if (j.is_string() && j.get_ref<const std::string&>() == names[i].second) {                          \
        value = names[i].first;                                                                            \
        return;                                                                                            \
      }                                                                                                    \
      choices += (i ? ", " : "") + std::string(names[i].second);                                          \
    }                                                                                                      \
    throw std::invalid_argument("expected one of " + choices);                                            \
  }
