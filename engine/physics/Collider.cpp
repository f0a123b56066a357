#include "engine/physics/Collider.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Collider::~Collider() {
  // Normally gone already through OnDisable; this covers a collider freed some other way.
  if (physics_) physics_->Remove(*this);
}

void Collider::SetCenter(const Vec3& value) {
  shape_.center = value;
  ShapeChanged();
}

Shape Collider::ComputeWorldShape() const { return shape_.InWorld(transform()); }

void Collider::OnEnable() {
  // Without a physics world yet there is nothing to tell: it collects the enabled colliders when it is made.
  if (World* w = world())
    if (auto* physics = w->GetService<PhysicsWorld>()) physics->Add(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Collider::Reflect(Fields& f) {
  Component::Reflect(f);
  f("center", shape_.center);
}

void Collider::ShapeChanged() {
  if (physics_) physics_->Refresh(*this);
}

}  // namespace engine
