/*
 * Stores a ball's radius and centre in the shape inherited from Collider, and calls ShapeChanged
 * whenever the radius is set or the fields are loaded.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

SphereCollider::SphereCollider(float radius, const Vec3& center) : Collider(Shape::Kind::Sphere) {
  shape_.radius = radius;
  shape_.center = center;
}

void SphereCollider::SetRadius(float value) {
  shape_.radius = value;
  ShapeChanged();
}

void SphereCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("radius", shape_.radius);
  if (f.mode() == Fields::Mode::Load) ShapeChanged();
}

}  // namespace engine
