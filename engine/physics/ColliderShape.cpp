#include "engine/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {

Shape ColliderShape::InWorld(const Transform& transform) const {
  // A root object's pose is its local pose: skip building the world matrix, the bulk of following a move.
  const bool root = transform.parent() == nullptr;
  const Vec3 scale = glm::abs(root ? transform.localScale() : transform.lossyScale());
  const Quat rotation = root ? transform.localRotation() : transform.rotation();
  Vec3 at;
  if (root)
    at = center == Vec3(0.0f) ? transform.localPosition()
                              : transform.localPosition() + rotation * (transform.localScale() * center);
  else
    at = transform.TransformPoint(center);

  switch (kind) {
    case Shape::Kind::Sphere:
      return Shape::Sphere(at, std::fabs(radius) * std::max(scale.x, std::max(scale.y, scale.z)));
    case Shape::Kind::Box:
      return Shape::Box(at, glm::abs(size) * scale * 0.5f, rotation);
    case Shape::Kind::Capsule: {
      const int along = direction;
      const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
      const float r = std::fabs(radius) * across;
      const float half = std::max(0.0f, std::fabs(height) * scale[along] * 0.5f - r);
      Vec3 localAxis(0.0f);
      localAxis[along] = 1.0f;
      const Vec3 axis = rotation * localAxis;
      return Shape::Capsule(at - axis * half, at + axis * half, r);
    }
  }
  return Shape::Sphere(at, 0);
}

}  // namespace engine
