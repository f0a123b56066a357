/*
 * Answers overlap, ray and line queries by walking the whole borrowed collider list and testing
 * the entries that pass the layer mask. The sphere, box and capsule overlaps build a Shape and
 * share OverlapShape, while Linecast hands its work to Raycast unless its ends coincide. World
 * volumes are computed during the query, so a moved object needs no refresh here. Overlap results
 * keep list order; RaycastAll sorts by distance.
 */
#include "engine/physics/BruteForcePhysics.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Intersection.hpp"

namespace engine {
namespace {

// The borrowed list may hold holes (nullptr) where colliders left since it was last compacted.
bool InMask(const Collider* collider, uint32_t layerMask) {
  // The null check must come first, as the rest reads the collider's object. Masking with 31 keeps
  // the shift below the width of the mask, beyond which it would be undefined. Layer 3 with mask 8
  // gives 8 >> 3 = 1, a match.
  return collider && (layerMask >> (static_cast<uint32_t>(collider->gameObject()->layer()) & 31u)) & 1u;
}

}  // namespace

int BruteForcePhysics::OverlapShape(const Shape& shape, uint32_t layerMask, std::vector<Collider*>& out) const {
  out.clear();
  for (Collider* collider : *colliders_)
    if (InMask(collider, layerMask) && Intersection::Overlap(collider->ComputeWorldShape(), shape))
      out.push_back(collider);
  return static_cast<int>(out.size());
}

int BruteForcePhysics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                     std::vector<Collider*>& out) const {
  // Written as a negated comparison so that NaN is refused along with negative radii, while zero
  // passes. The list is cleared here because OverlapShape, which normally does it, is not reached.
  if (!(radius >= 0)) {
    out.clear();
    return 0;
  }
  return OverlapShape(Shape::Sphere(center, radius), layerMask, out);
}

int BruteForcePhysics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                  uint32_t layerMask, std::vector<Collider*>& out) const {
  return OverlapShape(Shape::Box(center, halfExtents, rotation), layerMask, out);
}

int BruteForcePhysics::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                                      std::vector<Collider*>& out) const {
  if (!(radius >= 0)) {
    out.clear();
    return 0;
  }
  return OverlapShape(Shape::Capsule(point0, point1, radius), layerMask, out);
}

bool BruteForcePhysics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask) const {
  if (!(radius >= 0)) return false;
  const Shape shape = Shape::Sphere(center, radius);
  for (Collider* collider : *colliders_)
    if (InMask(collider, layerMask) && Intersection::Overlap(collider->ComputeWorldShape(), shape)) return true;
  return false;
}

bool BruteForcePhysics::Raycast(const Ray& ray, Physics::RaycastHit& hit, float maxDistance,
                                uint32_t layerMask) const {
  Vec3 direction;
  if (!Intersection::UsableRay(ray, maxDistance, direction)) return false;
  // The list is in creation order, so keeping the first of equal distances keeps the earlier collider.
  float best = maxDistance;
  Collider* found = nullptr;
  Vec3 normal(0.0f);
  for (Collider* collider : *colliders_) {
    if (!InMask(collider, layerMask)) continue;
    float t;
    Vec3 n;
    // Passing best as the limit shortens the search with each hit. A hit exactly at the limit is
    // still reported, so the second test decides ties: with two colliders at distance 5 the first
    // stays, while a first hit exactly at maxDistance still counts.
    if (Intersection::Raycast(collider->ComputeWorldShape(), ray.origin, direction, best, t, n) &&
        (!found || t < best)) {
      best = t;
      found = collider;
      normal = n;
    }
  }
  if (!found) return false;
  hit = {found, ray.origin + direction * best, normal, best};
  return true;
}

int BruteForcePhysics::RaycastAll(const Ray& ray, std::vector<Physics::RaycastHit>& out, float maxDistance,
                                  uint32_t layerMask) const {
  // Cleared before the ray is checked, so an unusable ray leaves an empty list, not old hits.
  out.clear();
  Vec3 direction;
  if (!Intersection::UsableRay(ray, maxDistance, direction)) return 0;
  for (Collider* collider : *colliders_) {
    if (!InMask(collider, layerMask)) continue;
    float t;
    Vec3 n;
    if (Intersection::Raycast(collider->ComputeWorldShape(), ray.origin, direction, maxDistance, t, n))
      out.push_back({collider, ray.origin + direction * t, n, t});
  }
  // Stable: equal distances keep creation order.
  std::stable_sort(out.begin(), out.end(), [](const Physics::RaycastHit& a, const Physics::RaycastHit& b) {
    return a.distance < b.distance;
  });
  return static_cast<int>(out.size());
}

bool BruteForcePhysics::Linecast(const Vec3& from, const Vec3& to, Physics::RaycastHit& hit,
                                 uint32_t layerMask) const {
  const Vec3 line = to - from;
  const float length = glm::length(line);
  // The line is passed unnormalized; Raycast makes it unit length, so hit.distance is in world
  // units. From (0,0,0) to (0,3,4) the limit is 5.
  if (length > 0) return Raycast(Ray(from, line), hit, length, layerMask);
  // Coinciding ends give no direction to cast along, so a ball of radius zero is tested instead.
  // The first match in list order wins, with a zero normal and distance.
  const Shape point = Shape::Sphere(from, 0);
  for (Collider* collider : *colliders_) {
    if (InMask(collider, layerMask) && Intersection::Overlap(collider->ComputeWorldShape(), point)) {
      hit = {collider, from, Vec3(0.0f), 0.0f};
      return true;
    }
  }
  return false;
}

}  // namespace engine
