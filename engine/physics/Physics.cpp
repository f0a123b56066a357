/*
 * Forwards the free query functions to the physics service of whichever world is current at the
 * moment of the call. Nothing is cached between calls, so a change of current world takes effect
 * with the next query. Argument checks, clearing of results and ordering are left to PhysicsWorld.
 */
#include "engine/physics/Physics.hpp"

#include <cassert>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine::Physics {

// Reads through the stored pointer, so a hit kept longer than its collider must not be asked for
// its object.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// Looks up world and service afresh each time. Both must exist before the call: the asserts are
// gone under NDEBUG, and a returned reference has no way to say that there is none.
PhysicsWorld& physicsWorld() {
  World* world = World::current();
  assert(world && "physics queries need a current world");
  PhysicsWorld* physics = world->GetService<PhysicsWorld>();
  assert(physics && "the world was built without physics");
  return *physics;
}

int OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
  return physicsWorld().OverlapSphere(center, radius, layerMask, out);
}

int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
               std::vector<Collider*>& out) {
  return physicsWorld().OverlapBox(center, halfExtents, rotation, layerMask, out);
}

int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                   std::vector<Collider*>& out) {
  return physicsWorld().OverlapCapsule(point0, point1, radius, layerMask, out);
}

bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask) {
  return physicsWorld().CheckSphere(center, radius, layerMask);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  return physicsWorld().Raycast(ray, hit, maxDistance, layerMask);
}

int RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, uint32_t layerMask) {
  return physicsWorld().RaycastAll(ray, out, maxDistance, layerMask);
}

bool Linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, uint32_t layerMask) {
  return physicsWorld().Linecast(from, to, hit, layerMask);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  physicsWorld().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) { return physicsWorld().GetIgnoreLayerCollision(layerA, layerB); }

}  // namespace engine::Physics
