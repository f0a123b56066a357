#include "engine/physics/SphereCollider.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  ShapeChanged();
}

Shape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  return Shape::Sphere(t.TransformPoint(center()), std::fabs(radius_) * std::fmax(scale.x, std::fmax(scale.y, scale.z)));
}

void SphereCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("radius", radius_);
  if (f.mode() == Fields::Mode::Load) ShapeChanged();
}

}  // namespace engine
