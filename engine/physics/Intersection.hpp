#pragma once
// Exact tests between world-space shapes: the narrow phase shared by the index and the brute-force scan, so the
// two agree to the bit. Touching counts as overlapping everywhere.
#include "engine/core/Ray.hpp"
#include "engine/physics/Shape.hpp"

namespace engine::Intersection {

/// Whether the two volumes share at least one point.
bool Overlap(const Shape& a, const Shape& b);
/// Whether two balls touch: Overlap's answer for a pair of spheres, inline for the range queries of the index.
inline bool SpheresTouch(const Vec3& centerA, float radiusA, const Vec3& centerB, float radiusB) {
  const Vec3 diff = centerA - centerB;
  const float reach = radiusA + radiusB;
  return glm::dot(diff, diff) <= reach * reach;
}

/// The first point of `shape` on origin + t * direction (unit) with 0 <= t <= maxDistance. A ray starting inside
/// gives distance 0 and normal -direction; otherwise `normal` is the unit outward surface normal there.
bool Raycast(const Shape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
             Vec3& normal);

/// Squared distance from a point to the segment a-b.
float PointSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b);
/// Squared distance between the segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);

/// Whether a ray cast can be answered: a finite origin, a direction that can be made unit length (written to
/// `unit`) and a length that is not negative or NaN (infinity is fine).
bool UsableRay(const Ray& ray, float maxDistance, Vec3& unit);

}  // namespace engine::Intersection
