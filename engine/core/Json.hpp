#pragma once
// JSON conversions for the math types: vectors as [x, y(, z(, w))] (objects {"x":..} are read too),
// colours as [r, g, b(, a)] or "#rrggbb(aa)", quaternions as [x, y, z, w].
#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"

namespace engine {
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
}  // namespace engine

namespace nlohmann {
template <>
struct adl_serializer<glm::vec2> {
  static void to_json(json& j, const glm::vec2& v);
  static void from_json(const json& j, glm::vec2& v);
};
template <>
struct adl_serializer<glm::vec3> {
  static void to_json(json& j, const glm::vec3& v);
  static void from_json(const json& j, glm::vec3& v);
};
template <>
struct adl_serializer<glm::vec4> {
  static void to_json(json& j, const glm::vec4& v);
  static void from_json(const json& j, glm::vec4& v);
};
template <>
struct adl_serializer<glm::quat> {
  static void to_json(json& j, const glm::quat& q);
  static void from_json(const json& j, glm::quat& q);
};
}  // namespace nlohmann
