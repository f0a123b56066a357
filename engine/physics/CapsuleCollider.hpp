#pragma once
// A capsule: a cylinder with half-ball ends along one local axis. The height is the full length including both
// ends (a height below twice the radius gives a ball); the radius scales with the larger of the other two axes'
// scale factors, the height with the scale along the capsule's own axis.
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = Vector::zero);

  /// Radius in local units.
  float radius() const { return radius_; }
  void SetRadius(float value);
  /// Full length along the axis, ends included, in local units.
  float height() const { return height_; }
  void SetHeight(float value);
  /// The local axis it lies along: 0 = x, 1 = y, 2 = z. Other values are refused with a logged error.
  int direction() const { return direction_; }
  void SetDirection(int value);

  Shape ComputeWorldShape() const override;
  void Reflect(Fields& f) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
