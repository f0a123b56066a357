#pragma once
// A box turned with its object. Its size scales with the object's scale along each local axis. Under a rotated
// parent with uneven scale the volume is approximated by the object's lossy scale.
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
  BoxCollider() : Collider(Shape::Kind::Box) {}
  explicit BoxCollider(const Vec3& size, const Vec3& center = Vector::zero);

  /// Full edge lengths in local units (negative values count as their size; infinity is allowed).
  const Vec3& size() const { return shape_.size; }
  void SetSize(const Vec3& value);

  void Reflect(Fields& f) override;
};

}  // namespace engine
