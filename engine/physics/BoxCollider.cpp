#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) { SetCenter(center); }

void BoxCollider::SetSize(const Vec3& value) {
  size_ = value;
  ShapeChanged();
}

Shape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  return Shape::Box(t.TransformPoint(center()), glm::abs(size_ * t.lossyScale()) * 0.5f, t.rotation());
}

void BoxCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("size", size_);
  if (f.mode() == Fields::Mode::Load) ShapeChanged();
}

}  // namespace engine
