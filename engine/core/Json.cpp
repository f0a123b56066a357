/*
 * Writes colours, vectors and quaternions as JSON arrays, and reads them from arrays or keyed
 * objects, throwing json::type_error on a wrong shape. Apart from hex colours, the readers go
 * through ReadComponents, which fills a float buffer that already holds the defaults. What a
 * missing component becomes is therefore decided by what the caller put in that buffer.
 */
#include "engine/core/Json.hpp"

#include <cmath>
#include <string>

namespace {

using nlohmann::json;

// A number that fits a float; 1e39 would become infinity, which cannot even be written back as JSON.
float Finite(const json& j) {
  float value = j.get<float>();
  if (!std::isfinite(value)) throw json::type_error::create(302, "expected finite numbers", &j);
  return value;
}

// Reads n numbers from an array or from an object with the given keys; missing object keys keep `out`'s values.
void ReadComponents(const json& j, float* out, int n, const char* const* keys, int required) {
  // `required` applies to arrays only; an object may lack any key, and unknown keys are ignored,
  // so {} changes nothing.
  if (j.is_array()) {
    if (static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > n)
      throw json::type_error::create(302, "expected an array of " + std::to_string(required) + " to " +
                                              std::to_string(n) + " numbers", &j);
    for (size_t i = 0; i < j.size(); ++i) out[i] = Finite(j[i]);
    return;
  }
  if (j.is_object()) {
    for (int i = 0; i < n; ++i)
      if (j.contains(keys[i])) out[i] = Finite(j[keys[i]]);
    return;
  }
  throw json::type_error::create(302, "expected an array of numbers", &j);
}

const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};

// The value 0..15 of a hex digit in either case, or -1 for another character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace engine {

void to_json(json& j, const Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }

void from_json(const json& j, Color& c) {
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    float channels[4] = {1, 1, 1, 1};
    // Steps over pairs of digits: "#ff8000" gives 1, 128/255 and 0 at i = 1, 3 and 5, and alpha
    // keeps its preset 1.
    for (size_t i = 1; shapeOk && i + 1 < text.size() + 1 && i < text.size(); i += 2) {
      int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) {
        shapeOk = false;
        break;
      }
      channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!shapeOk) throw json::type_error::create(302, "expected a colour like \"#rrggbb\" or \"#rrggbbaa\"", &j);
    c = {channels[0], channels[1], channels[2], channels[3]};
    return;
  }
  // Missing r, g or b keys keep the colour's old values, but a missing alpha becomes opaque,
  // whatever c.a was.
  float channels[4] = {c.r, c.g, c.b, 1.0f};
  ReadComponents(j, channels, 4, kRgba, 3);
  c = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine

namespace nlohmann {

void adl_serializer<glm::vec2>::to_json(json& j, const glm::vec2& v) { j = json::array({v.x, v.y}); }
// The vector readers write straight into the target, so when a later component throws, the earlier
// ones have already changed. Colours and quaternions go through a local array and stay untouched.
void adl_serializer<glm::vec2>::from_json(const json& j, glm::vec2& v) { ReadComponents(j, &v.x, 2, kXyzw, 2); }
void adl_serializer<glm::vec3>::to_json(json& j, const glm::vec3& v) { j = json::array({v.x, v.y, v.z}); }
void adl_serializer<glm::vec3>::from_json(const json& j, glm::vec3& v) { ReadComponents(j, &v.x, 3, kXyzw, 3); }
void adl_serializer<glm::vec4>::to_json(json& j, const glm::vec4& v) { j = json::array({v.x, v.y, v.z, v.w}); }
void adl_serializer<glm::vec4>::from_json(const json& j, glm::vec4& v) { ReadComponents(j, &v.x, 4, kXyzw, 4); }
void adl_serializer<glm::quat>::to_json(json& j, const glm::quat& q) { j = json::array({q.x, q.y, q.z, q.w}); }
void adl_serializer<glm::quat>::from_json(const json& j, glm::quat& q) {
  float values[4] = {0, 0, 0, 1};
  ReadComponents(j, values, 4, kXyzw, 4);
  // The constructor takes w first, while the JSON order has it last. Missing keys come from the
  // identity above, not from q's old value.
  q = glm::quat(values[3], values[0], values[1], values[2]);
}

}  // namespace nlohmann
