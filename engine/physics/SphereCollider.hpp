#pragma once
// A ball. Its radius scales with the largest of the object's three scale factors.
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vector::zero);

  /// Radius in local units (negative values count as their size).
  float radius() const { return radius_; }
  void SetRadius(float value);

  Shape ComputeWorldShape() const override;
  void Reflect(Fields& f) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
