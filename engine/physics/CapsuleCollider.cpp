/*
 * Stores the capsule's dimensions in the base class's shape, keeps its direction within 0 to 2,
 * and refreshes the physics index after changes.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center)
    : Collider(Shape::Kind::Capsule) {
  shape_.radius = radius;
  shape_.height = height;
  shape_.center = center;
  // Uses the setter for its range check: a bad direction is logged and the shape's default of 1
  // stays.
  SetDirection(direction);
}

void CapsuleCollider::SetRadius(float value) {
  shape_.radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  shape_.height = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  if (value < 0 || value > 2) {
    Log::Error("Capsule direction {} is not 0 (x), 1 (y) or 2 (z); keeping {}", value, shape_.direction);
    return;
  }
  shape_.direction = value;
  ShapeChanged();
}

void CapsuleCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("radius", shape_.radius)("height", shape_.height)("direction", shape_.direction);
  if (f.mode() == Fields::Mode::Load) {
    if (shape_.direction < 0 || shape_.direction > 2) {
      f.AddError(f.pointer() + "/direction", "expected 0 (x), 1 (y) or 2 (z)");
      // Replaced even though the error is recorded, because ColliderShape::InWorld uses this value
      // to index vector components.
      shape_.direction = 1;
    }
    ShapeChanged();
  }
}

}  // namespace engine
