/*
 * Places a collider's local volume in the world: it first reads scale, rotation and centre from
 * the transform, then derives the fields its kind needs.
 */
#include "engine/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

Shape ColliderShape::InWorld(const Transform& transform) const {
  Shape shape;
  InWorld(transform, shape);
  return shape;
}

void ColliderShape::InWorld(const Transform& transform, Shape& out) const {
  // A root object's pose is its local pose: skip building the world matrix, the bulk of following a move.
  const bool root = transform.gameObject()->parent() == nullptr;
  // Mirroring must not make sizes negative, so the scale is taken as absolute here; the centre
  // offset below uses the signed scale and does flip.
  const Vec3 scale = glm::abs(root ? transform.localScale() : transform.lossyScale());
  const Quat rotation = root ? transform.localRotation() : transform.rotation();
  Vec3 at;
  if (root)
    at = center == Vec3(0.0f) ? transform.localPosition()
                              : transform.localPosition() + rotation * (transform.localScale() * center);
  else
    at = transform.TransformPoint(center);

  out.kind = kind;
  switch (kind) {
    case Shape::Kind::Sphere:
      out.p0 = out.p1 = at;
      out.radius = std::fabs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
      return;
    case Shape::Kind::Box:
      out.p0 = out.p1 = at;
      out.halfExtents = glm::abs(glm::abs(size) * scale * 0.5f);  // as Shape::Box
      out.axes = glm::mat3_cast(glm::normalize(rotation));
      return;
    case Shape::Kind::Capsule: {
      const int along = direction;
      // The modulo picks the other two axes: along = 1 gives 2 and 0.
      const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
      const float r = std::fabs(radius) * across;
      // Distance from the centre to each ball's centre. At scale 1, radius 0.5 and height 2 give 1
      // - 0.5 = 0.5; height 0.5 would give -0.25, so it is clamped to 0 and both ends coincide.
      const float half = std::max(0.0f, std::fabs(height) * scale[along] * 0.5f - r);
      Vec3 localAxis(0.0f);
      localAxis[along] = 1.0f;
      const Vec3 axis = rotation * localAxis;
      out.p0 = at - axis * half;
      out.p1 = at + axis * half;
      out.radius = r;
      return;
    }
  }
}

}  // namespace engine
