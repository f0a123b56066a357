#pragma once
// Colliders give an object a volume that the physics queries find. A collider takes part while it is enabled and
// its object is active in a world; it sits on its object's layer (read at query time) and follows the object's
// position, rotation and scale. Shape parameters are in the object's local units.
//
// Including this header gives SphereCollider, BoxCollider and CapsuleCollider as well.
#include "engine/core/Component.hpp"
#include "engine/physics/ColliderShape.hpp"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  /// A copy is not registered anywhere until it is enabled in a world.
  Collider(const Collider& other) : Component(other), shape_(other.shape_) {}
  ~Collider() override;

  /// Offset of the volume's centre from the object's origin, in local units.
  const Vec3& center() const { return shape_.center; }
  void SetCenter(const Vec3& value);

  /// The volume in the object's local units.
  const ColliderShape& localShape() const { return shape_; }
  /// The volume in world space now, from the object's current transform.
  Shape ComputeWorldShape() const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& f) override;

 protected:
  explicit Collider(Shape::Kind kind) { shape_.kind = kind; }
  /// Derived classes call this after a shape parameter changed, so that the index sees the new volume.
  void ShapeChanged();
  ColliderShape shape_;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered; the physics world clears it when it goes first
  uint32_t proxy_ = 0xFFFFFFFFu;     // slot in the physics world's index
};

}  // namespace engine

// The concrete colliders; each includes this header, which has already defined the base by then.
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
