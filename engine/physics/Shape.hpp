#pragma once
// A volume in world space: what a collider occupies now, or what a query asks about. Plain value, no ownership.
#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

/// Axis-aligned box in world space; min <= max on every axis for a real volume.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
};

struct Shape {
  enum class Kind : uint8_t { Sphere, Capsule, Box };

  Kind kind = Kind::Sphere;
  /// Sphere and box: the centre. Capsule: one end of its core segment.
  Vec3 p0{0, 0, 0};
  /// Capsule: the other end of its core segment (equal to p0 for a ball).
  Vec3 p1{0, 0, 0};
  /// Sphere and capsule: the radius (>= 0).
  float radius = 0;
  /// Box: half the size along each of its own axes (>= 0; may be infinite).
  Vec3 halfExtents{0, 0, 0};
  /// Box: its own x, y and z axes as unit world directions (columns).
  glm::mat3 axes{1.0f};

  static Shape Sphere(const Vec3& center, float radius);
  static Shape Capsule(const Vec3& point0, const Vec3& point1, float radius);
  static Shape Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);
  /// The smallest axis-aligned box holding the shape. Inline for balls: the physics world asks for it on every move.
  Bounds bounds() const {
    if (kind == Kind::Sphere) return {p0 - Vec3(radius), p0 + Vec3(radius)};
    return OtherBounds();
  }

 private:
  Bounds OtherBounds() const;
};

}  // namespace engine
