#pragma once
// A half-line from an origin along a unit direction (camera picks, ray casts).
#include "engine/core/Math.hpp"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Ray() = default;
  Ray(const Vec3& o, const Vec3& d) : origin(o), direction(Vector::Normalized(d)) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
