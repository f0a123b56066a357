#include "engine/physics/Intersection.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::Intersection {
namespace {

float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3 ToLocal(const Shape& box, const Vec3& p) { return glm::transpose(box.axes) * (p - box.p0); }

Vec3 NormalizedOr(const Vec3& v, const Vec3& fallback) {
  float len2 = Dot(v, v);
  return len2 > 0 ? v / std::sqrt(len2) : fallback;
}

float PointAabbDistanceSq(const Vec3& p, const Vec3& h) {
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    float v = p[i];
    if (v < -h[i]) sum += (v + h[i]) * (v + h[i]);
    else if (v > h[i]) sum += (v - h[i]) * (v - h[i]);
  }
  return sum;
}

// Whether the segment a-b (box-local) meets the box [-h, h], faces included.
bool SegmentMeetsAabb(const Vec3& a, const Vec3& b, const Vec3& h) {
  Vec3 d = b - a;
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-20f) {
      if (std::fabs(a[i]) > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float near = (-h[i] - a[i]) * inv, far = (h[i] - a[i]) * inv;
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return false;
  }
  return true;
}

float PointBoxDistanceSq(const Vec3& p, const Shape& box) { return PointAabbDistanceSq(ToLocal(box, p), box.halfExtents); }

float SegmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Shape& box) {
  Vec3 la = ToLocal(box, a), lb = ToLocal(box, b);
  Vec3 h = box.halfExtents;
  // An endless box is cut just beyond the segment's reach along that axis: the nearest points stay the same and
  // the edges below stay finite.
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(h[k])) h[k] = std::max(std::fabs(la[k]), std::fabs(lb[k])) + 1.0f;
  if (SegmentMeetsAabb(la, lb, h)) return 0;
  // Apart: the nearest pair involves an end of the segment or an edge of the box.
  float best = std::min(PointAabbDistanceSq(la, h), PointAabbDistanceSq(lb, h));
  for (int k = 0; k < 3; ++k) {
    int i = (k + 1) % 3, j = (k + 2) % 3;
    for (float si : {-1.0f, 1.0f}) {
      for (float sj : {-1.0f, 1.0f}) {
        Vec3 e0, e1;
        e0[k] = -h[k];
        e1[k] = h[k];
        e0[i] = e1[i] = si * h[i];
        e0[j] = e1[j] = sj * h[j];
        best = std::min(best, SegmentSegmentDistanceSq(la, lb, e0, e1));
      }
    }
  }
  return best;
}

// Separating-axis test of two oriented boxes (the 15 axes of the classic formulation); touching is not separated.
bool BoxBox(const Shape& a, const Shape& b) {
  Vec3 ha = a.halfExtents, hb = b.halfExtents;
  const Vec3 d = b.p0 - a.p0;
  // Endless extents are cut to a length that still reaches past the other box; the answer does not change and
  // the sums below stay finite whenever one box is finite.
  const float distance = std::sqrt(Dot(d, d));
  float reachB = distance + hb.x + hb.y + hb.z + 1.0f;
  for (int k = 0; k < 3; ++k) ha[k] = std::min(ha[k], reachB);
  float reachA = distance + ha.x + ha.y + ha.z + 1.0f;
  for (int k = 0; k < 3; ++k) hb[k] = std::min(hb[k], reachA);

  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(a.axes[i], b.axes[j]);
      // The small bias keeps near-parallel edge pairs (whose cross product vanishes) from faking a separation.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  }
  const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
      float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool RaySphere(const Vec3& center, float radius, const Vec3& o, const Vec3& d, float maxDistance, float& distance,
               Vec3& normal) {
  const Vec3 m = o - center;
  const float rr = radius * radius;
  if (Dot(m, m) <= rr) {
    distance = 0;
    normal = -d;
    return true;
  }
  const float b = Dot(m, d);
  if (b > 0) return false;  // outside and heading away
  // Work from the line's closest approach rather than the textbook quadratic, which loses the radius to rounding
  // when the origin is far away.
  const Vec3 closest = m - d * b;
  const float pp = Dot(closest, closest);
  if (pp > rr) return false;
  float t = std::max(0.0f, -b - std::sqrt(rr - pp));
  if (t > maxDistance) return false;
  distance = t;
  normal = NormalizedOr(m + d * t, -d);
  return true;
}

bool RayBox(const Shape& box, const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) {
  const Vec3 lo = ToLocal(box, o);
  const Vec3 ld = glm::transpose(box.axes) * d;
  const Vec3& h = box.halfExtents;
  if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) {
    distance = 0;
    normal = -d;
    return true;
  }
  float tMin = 0, tMax = maxDistance;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < 1e-20f) {
      if (std::fabs(lo[i]) > h[i]) return false;
      continue;
    }
    float inv = 1.0f / ld[i];
    float near = (-h[i] - lo[i]) * inv, far = (h[i] - lo[i]) * inv;
    if (near > far) std::swap(near, far);
    if (near > tMin) {
      tMin = near;
      axis = i;
    }
    tMax = std::min(tMax, far);
    if (tMin > tMax) return false;
  }
  if (axis < 0) return false;  // only possible for an origin inside, handled above
  distance = tMin;
  normal = box.axes[axis] * (ld[axis] > 0 ? -1.0f : 1.0f);
  return true;
}

bool RayCapsule(const Shape& capsule, const Vec3& o, const Vec3& d, float maxDistance, float& distance,
                Vec3& normal) {
  const float r = capsule.radius, rr = r * r;
  if (PointSegmentDistanceSq(o, capsule.p0, capsule.p1) <= rr) {
    distance = 0;
    normal = -d;
    return true;
  }
  const Vec3 ab = capsule.p1 - capsule.p0;
  const float length = std::sqrt(Dot(ab, ab));
  bool found = false;
  float best = maxDistance;
  if (length > 0) {
    // The side: where the ray enters the endless cylinder, if that point lies between the ends.
    const Vec3 axis = ab / length;
    const Vec3 m = o - capsule.p0;
    const Vec3 mA = m - axis * Dot(m, axis);
    const Vec3 dA = d - axis * Dot(d, axis);
    const float dd = Dot(dA, dA);
    if (dd > 1e-14f) {
      const float across = std::sqrt(dd);
      const Vec3 dn = dA / across;
      const float tp = -Dot(mA, dn);
      const Vec3 perp = mA + dn * tp;
      const float pp = Dot(perp, perp);
      if (pp > rr) return false;  // misses the cylinder, so the whole capsule
      const float t = (tp - std::sqrt(rr - pp)) / across;
      if (t >= 0 && t <= best) {
        const Vec3 at = m + d * t;
        const float s = Dot(at, axis);
        if (s >= 0 && s <= length) {
          found = true;
          best = t;
          normal = NormalizedOr(at - axis * s, -d);
        }
      }
    }
  }
  // The ends: the first hit of either ball that is nearer.
  for (const Vec3& end : {capsule.p0, capsule.p1}) {
    float t;
    Vec3 n;
    if (RaySphere(end, r, o, d, best, t, n) && (!found || t < best)) {
      found = true;
      best = t;
      normal = n;
    }
  }
  if (found) distance = best;
  return found;
}

}  // namespace

float PointSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float denom = Dot(ab, ab);
  const float t = denom > 0 ? Clamp01(Dot(p - a, ab) / denom) : 0.0f;
  const Vec3 diff = p - (a + ab * t);
  return Dot(diff, diff);
}

float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  constexpr float kPoint = 1e-12f;
  float s, t;
  if (a <= kPoint && e <= kPoint) return Dot(r, r);
  if (a <= kPoint) {
    s = 0;
    t = Clamp01(f / e);
  } else {
    const float c = Dot(d1, r);
    if (e <= kPoint) {
      t = 0;
      s = Clamp01(-c / a);
    } else {
      const float b = Dot(d1, d2);
      const float denom = a * e - b * b;
      // Near-parallel segments: any s works for the lines, so start from an end and let the clamps below settle.
      s = denom > 1e-6f * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  const Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return Dot(diff, diff);
}

bool Overlap(const Shape& first, const Shape& second) {
  const Shape* a = &first;
  const Shape* b = &second;
  if (a->kind > b->kind) std::swap(a, b);  // Sphere < Capsule < Box
  using K = Shape::Kind;
  switch (a->kind) {
    case K::Sphere: {
      const float reach = a->radius + (b->kind == K::Box ? 0.0f : b->radius);
      switch (b->kind) {
        case K::Sphere:
          return SpheresTouch(a->p0, a->radius, b->p0, b->radius);
        case K::Capsule:
          return PointSegmentDistanceSq(a->p0, b->p0, b->p1) <= reach * reach;
        case K::Box:
          return PointBoxDistanceSq(a->p0, *b) <= reach * reach;
      }
      break;
    }
    case K::Capsule:
      if (b->kind == K::Capsule) {
        const float reach = a->radius + b->radius;
        return SegmentSegmentDistanceSq(a->p0, a->p1, b->p0, b->p1) <= reach * reach;
      }
      return SegmentBoxDistanceSq(a->p0, a->p1, *b) <= a->radius * a->radius;
    case K::Box:
      return BoxBox(*a, *b);
  }
  return false;
}

bool Raycast(const Shape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
             Vec3& normal) {
  switch (shape.kind) {
    case Shape::Kind::Sphere:
      return RaySphere(shape.p0, shape.radius, origin, direction, maxDistance, distance, normal);
    case Shape::Kind::Capsule:
      return RayCapsule(shape, origin, direction, maxDistance, distance, normal);
    case Shape::Kind::Box:
      return RayBox(shape, origin, direction, maxDistance, distance, normal);
  }
  return false;
}

bool UsableRay(const Ray& ray, float maxDistance, Vec3& unit) {
  if (!(maxDistance >= 0) || !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) return false;
  const Vec3& direction = ray.direction;
  const float len2 = Dot(direction, direction);
  if (!(len2 > 0) || !std::isfinite(len2)) return false;
  unit = std::fabs(len2 - 1.0f) < 1e-6f ? direction : direction / std::sqrt(len2);
  return true;
}

}  // namespace engine::Intersection
