/*
 * Picks the main camera and converts points between world, viewport and screen space. Viewport
 * space is the hub: world and screen conversions are chained through it, and each direction has an
 * inverse that must change along with it. Screen size and camera position are read on each call,
 * so results follow a resize or a move at once.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

namespace {
// 1/√2, which scales (0, -1, 1) to unit length so that depths come out in world units.
constexpr float kInvSqrt2 = 0.70710678f;
}

Camera* Camera::main() {
  World* world = World::current();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : world->FindObjectsOfType<Camera>()) {
    // A disabled camera is passed over even when tagged; the first enabled one is remembered in
    // case no tagged one turns up.
    if (!c->enabled()) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

Vec3 Camera::viewDirection() { return {0, -kInvSqrt2, kInvSqrt2}; }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero. Size 5 on a rect 720 pixels
  // high gives 72 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return pixelRect().height / (2 * size);
}

// View plane coordinates: u = x (right), v = y + z (up), depth along the view direction.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec3 c = transform().position();
  Vec3 d = world - c;
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  float halfHeight = size, halfWidth = size * aspect();
  // A step along (0, -1, 1) adds -1 + 1 = 0 to v, so only depth changes. With size 5, a point at
  // offset (0, 1, 2) has v = 3, hence viewport y 3 / 10 + 0.5 = 0.8, and depth 0.707.
  float u = d.x, v = d.y + d.z;
  float depth = Vector::Dot(d, viewDirection());
  return {u / (2 * halfWidth) + 0.5f, v / (2 * halfHeight) + 0.5f, depth};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  Vec3 c = transform().position();
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  float u = (viewport.x - 0.5f) * 2 * size * aspect();
  // Undoes the forward mapping: y 0.8 at size 5 gives v = 3, so (0, 1.5, 1.5) on the plane, and
  // depth 0.707 along the view adds (0, -0.5, 0.5), returning to (0, 1, 2).
  float v = (viewport.y - 0.5f) * 2 * size;
  // The point on the camera's plane (depth 0) with these view coordinates is c + (u, v/2, v/2).
  return c + Vec3{u, v * 0.5f, v * 0.5f} + viewDirection() * viewport.z;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  Rect r = pixelRect();
  // An empty rect divides by 1, keeping the result finite.
  float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  return Ray(ViewportToWorldPoint({viewport.x, viewport.y, 0}), viewDirection());
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

void Camera::Reflect(Fields& f) {
  Component::Reflect(f);
  f("orthographicSize", orthographicSize)("backgroundColor", backgroundColor)("depth", depth);
  Vec4 r{rect.x, rect.y, rect.width, rect.height};
  f("rect", r);
  // Copied back so that a value f writes into the temporary reaches the rect.
  rect = {r.x, r.y, r.z, r.w};
}

}  // namespace engine
