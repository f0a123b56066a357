#pragma once
// The physics queries answered the slow, obvious way: every collider of a list is tested, its volume computed from
// its transform at query time. The baseline of the physics benchmark and the oracle of the index tests; results
// (and their order) are those of PhysicsWorld.
#include <cstdint>
#include <vector>

#include "engine/physics/Physics.hpp"
#include "engine/physics/Shape.hpp"

namespace engine {

class BruteForcePhysics {
 public:
  /// `colliders` is borrowed, must outlive this object and be in creation order (PhysicsWorld::colliders() is);
  /// null entries are skipped.
  explicit BruteForcePhysics(const std::vector<Collider*>& colliders) : colliders_(&colliders) {}

  int OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out) const;
  int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
                 std::vector<Collider*>& out) const;
  int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                     std::vector<Collider*>& out) const;
  int OverlapShape(const Shape& shape, uint32_t layerMask, std::vector<Collider*>& out) const;
  bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = Physics::AllLayers) const;
  bool Raycast(const Ray& ray, Physics::RaycastHit& hit, float maxDistance = Mathf::Infinity,
               uint32_t layerMask = Physics::AllLayers) const;
  int RaycastAll(const Ray& ray, std::vector<Physics::RaycastHit>& out, float maxDistance = Mathf::Infinity,
                 uint32_t layerMask = Physics::AllLayers) const;
  bool Linecast(const Vec3& from, const Vec3& to, Physics::RaycastHit& hit,
                uint32_t layerMask = Physics::AllLayers) const;

 private:
  const std::vector<Collider*>* colliders_;
};

}  // namespace engine
