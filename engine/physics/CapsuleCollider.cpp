#include "engine/physics/CapsuleCollider.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center)
    : radius_(radius), height_(height) {
  SetDirection(direction);
  SetCenter(center);
}

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  if (value < 0 || value > 2) {
    Log::Error("Capsule direction {} is not 0 (x), 1 (y) or 2 (z); keeping {}", value, direction_);
    return;
  }
  direction_ = value;
  ShapeChanged();
}

Shape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const int along = direction_;
  const float across = std::fmax(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float radius = std::fabs(radius_) * across;
  const float half = std::fmax(0.0f, std::fabs(height_) * scale[along] * 0.5f - radius);
  Vec3 localAxis(0.0f);
  localAxis[along] = 1.0f;
  const Vec3 axis = t.rotation() * localAxis;
  const Vec3 c = t.TransformPoint(center());
  return Shape::Capsule(c - axis * half, c + axis * half, radius);
}

void CapsuleCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("radius", radius_)("height", height_)("direction", direction_);
  if (f.mode() == Fields::Mode::Load) {
    if (direction_ < 0 || direction_ > 2) {
      f.AddError(f.pointer() + "/direction", "expected 0 (x), 1 (y) or 2 (z)");
      direction_ = 1;
    }
    ShapeChanged();
  }
}

}  // namespace engine
