#pragma once
// A collider's volume in its object's local units, and how an object's transform places it in the world. The
// physics world keeps one per registered collider, so following a move needs only the object's transform.
#include "engine/physics/Shape.hpp"

namespace engine {

class Transform;

struct ColliderShape {
  Shape::Kind kind = Shape::Kind::Sphere;
  Vec3 center{0, 0, 0};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule: full length along `direction` (0 = x, 1 = y, 2 = z), ends included.
  float height = 2.0f;
  int direction = 1;
  /// Box: full edge lengths.
  Vec3 size{1, 1, 1};

  /// The volume placed by `transform`: centre through the transform, box turned with it; a sphere's radius
  /// scales with the largest scale factor, a capsule's with the larger of its two cross axes.
  Shape InWorld(const Transform& transform) const;
  /// The same, written into `out` field by field: the physics world follows moves with this, as building a whole
  /// shape and copying it costs more than the arithmetic. Fields the kind does not use are left as they were.
  void InWorld(const Transform& transform, Shape& out) const;
};

}  // namespace engine
