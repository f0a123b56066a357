#pragma once
// A ball. Its radius scales with the largest of the object's three scale factors.
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
  SphereCollider() : Collider(Shape::Kind::Sphere) {}
  explicit SphereCollider(float radius, const Vec3& center = Vector::zero);

  /// Radius in local units (negative values count as their size).
  float radius() const { return shape_.radius; }
  void SetRadius(float value);

  void Reflect(Fields& f) override;
};

}  // namespace engine
