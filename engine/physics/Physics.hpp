#pragma once
// Physics queries on the current world. Every query takes a layer mask (bit 1 << n for layer n) and sees only
// colliders that are enabled on objects active in the world. Results that list colliders come in collider
// creation order (the order the collider components were made; copies made by Instantiate count as made then);
// RaycastAll lists hits nearest first, equal distances in creation order. Collider pointers in results stay valid
// until the end of the frame; keep a Ref<Collider> to hold on to one longer.
//
// The physics world behind these is a service the current world was built with (see PhysicsWorld.hpp).
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ray.hpp"

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;
class Transform;

namespace Physics {

/// A mask with every layer.
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;

/// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  /// World point of contact (the ray's origin when it starts inside).
  Vec3 point{0, 0, 0};
  /// Unit surface normal at the point, facing the ray; minus the ray direction when the ray starts inside.
  Vec3 normal{0, 0, 0};
  /// Distance from the ray's origin to the point, in world units (0 when the ray starts inside).
  float distance = 0;

  /// The object / transform of the collider hit; nullptr when nothing was hit.
  GameObject* gameObject() const;
  Transform* transform() const;
};

/// Colliders touching the ball (touching counts). Clears `out`, fills it in creation order, returns the count.
int OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out);
/// Colliders touching the box of these half extents turned by `rotation`. Same contract as OverlapSphere.
int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
               std::vector<Collider*>& out);
/// Colliders touching the capsule around the segment point0-point1. Same contract as OverlapSphere.
int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                   std::vector<Collider*>& out);
/// Whether any collider touches the ball.
bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = AllLayers);

/// The nearest hit along the ray within maxDistance (may be Mathf::Infinity). A ray starting inside a collider hits
/// it at distance 0. Equal distances go to the earlier-created collider. `hit` is written only on a hit.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity, uint32_t layerMask = AllLayers);
/// Every collider the ray meets within maxDistance, one hit each, nearest first. Clears `out`; returns the count.
int RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
               uint32_t layerMask = AllLayers);
/// The nearest hit on the segment from `from` to `to`. A zero-length segment hits the first-created collider that
/// holds the point, at distance 0 with a zero normal.
bool Linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, uint32_t layerMask = AllLayers);

/// Turns collisions between two layers (0..31) off or back on. Queries are not affected by it.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

/// The current world's physics service. There must be a current world, built with one (asserts).
PhysicsWorld& physicsWorld();

}  // namespace Physics
}  // namespace engine
