/*
 * Writes the box's edge lengths into the shape held by the base class and, after a later change or
 * a load, refreshes the physics index.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : Collider(Shape::Kind::Box) {
  shape_.size = size;
  shape_.center = center;
}

void BoxCollider::SetSize(const Vec3& value) {
  shape_.size = value;
  ShapeChanged();
}

void BoxCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("size", shape_.size);
  if (f.mode() == Fields::Mode::Load) ShapeChanged();
}

}  // namespace engine
