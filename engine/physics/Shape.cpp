#include "engine/physics/Shape.hpp"

#include <cmath>

namespace engine {

Shape Shape::Sphere(const Vec3& center, float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.p0 = s.p1 = center;
  s.radius = radius;
  return s;
}

Shape Shape::Capsule(const Vec3& point0, const Vec3& point1, float radius) {
  Shape s;
  s.kind = Kind::Capsule;
  s.p0 = point0;
  s.p1 = point1;
  s.radius = radius;
  return s;
}

Shape Shape::Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  Shape s;
  s.kind = Kind::Box;
  s.p0 = s.p1 = center;
  s.halfExtents = glm::abs(halfExtents);
  s.axes = glm::mat3_cast(glm::normalize(rotation));
  return s;
}

Bounds Shape::OtherBounds() const {
  switch (kind) {
    case Kind::Sphere:
      break;
    case Kind::Capsule:
      return {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
    case Kind::Box: {
      // Each world axis gets the box's half extents projected onto it; an axis with no share of an infinite
      // extent must stay finite (0 * inf would be NaN).
      Vec3 reach(0.0f);
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          float share = std::fabs(axes[j][i]);
          if (share > 0) reach[i] += share * halfExtents[j];
        }
      }
      return {p0 - reach, p0 + reach};
    }
  }
  return {p0, p0};
}

}  // namespace engine
