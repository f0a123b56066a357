#pragma once
// A capsule: a cylinder with half-ball ends along one local axis. The height is the full length including both
// ends (a height below twice the radius gives a ball); the radius scales with the larger of the other two axes'
// scale factors, the height with the scale along the capsule's own axis.
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
  CapsuleCollider() : Collider(Shape::Kind::Capsule) {}
  CapsuleCollider(float radius, float height, int direction = 1, const Vec3& center = Vector::zero);

  /// Radius in local units.
  float radius() const { return shape_.radius; }
  void SetRadius(float value);
  /// Full length along the axis, ends included, in local units.
  float height() const { return shape_.height; }
  void SetHeight(float value);
  /// The local axis it lies along: 0 = x, 1 = y, 2 = z. Other values are refused with a logged error.
  int direction() const { return shape_.direction; }
  void SetDirection(int value);

  void Reflect(Fields& f) override;
};

}  // namespace engine
