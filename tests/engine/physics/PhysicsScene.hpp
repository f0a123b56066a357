#pragma once
// A small world for physics tests: objects with colliders placed in one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BruteForcePhysics.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/PlatformServices.hpp"

namespace physics_test {

using namespace engine;

class PhysicsScene : public ::testing::Test {
 public:
  World world{PlatformServices()};
  std::vector<Collider*> found;

  GameObject* Place(const Vec3& position, const Vec3& eulerDegrees = Vector::zero, const Vec3& scale = Vector::one,
                    int layer = 0) {
    GameObject* object = world.CreateObject("body");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(eulerDegrees);
    object->transform().SetLocalScale(scale);
    object->SetLayer(layer);
    return object;
  }
  SphereCollider* Sphere(const Vec3& position, float radius, int layer = 0) {
    return Place(position, Vector::zero, Vector::one, layer)->AddComponent<SphereCollider>(radius);
  }
  BoxCollider* Box(const Vec3& position, const Vec3& size, const Vec3& eulerDegrees = Vector::zero, int layer = 0) {
    return Place(position, eulerDegrees, Vector::one, layer)->AddComponent<BoxCollider>(size);
  }
  CapsuleCollider* Capsule(const Vec3& position, float radius, float height, int direction = 1, int layer = 0) {
    return Place(position, Vector::zero, Vector::one, layer)->AddComponent<CapsuleCollider>(radius, height, direction);
  }

  /// The colliders touching a ball, as OverlapSphere lists them.
  std::vector<Collider*> Near(const Vec3& center, float radius, uint32_t mask = Physics::AllLayers) {
    Physics::OverlapSphere(center, radius, mask, found);
    return found;
  }
};

/// Every collider a query should see, worked out from the world itself rather than from the physics world's own
/// bookkeeping: enabled, on an active object, in creation order.
inline std::vector<Collider*> LiveColliders(const World& world) {
  std::vector<Collider*> all = world.FindObjectsOfType<Collider>();
  std::erase_if(all, [](Collider* c) { return !c->isActiveAndEnabled(); });
  std::sort(all.begin(), all.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return all;
}

}  // namespace physics_test
