/*
 * Walks object hierarchies to work out a scale or to change colliders and renderers in bulk. The
 * recursive operations share ForEachBelow, which finds the components of one type below the root
 * and passes each to a small lambda that makes the change.
 */
#include "game/fx/Utility.hpp"

#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Renderer.hpp"

namespace {
// Calls `visit` on every component of type T on the descendants of `root` (inactive ones too), not on root's own.
template <class T>
void ForEachBelow(engine::GameObject& root, const std::function<void(T&)>& visit) {
  // The search starts at each child because GetComponentsInChildren also covers the object it is
  // called on; calling it on root would include root's own components.
  for (int i = 0; i < root.childCount(); ++i)
    for (T* found : root.GetChild(i)->GetComponentsInChildren<T>(true)) visit(*found);
}
}  // namespace

engine::Vec3 Utility::GetWorldScale(const engine::Transform& t) {
  engine::Vec3 scale = t.localScale();
  // A local scale of 2 under parents of 3 and 0.5 gives 2 x 3 x 0.5 = 3 on that axis.
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) scale *= p->localScale();
  return scale;
}

void Utility::DestroyColliderRecursively(engine::GameObject& root) {
  ForEachBelow<engine::Collider>(root, [](engine::Collider& c) {
    if (engine::World* world = c.world()) world->Destroy(&c);
  });
}

void Utility::DisableColliderRecursively(engine::GameObject& root) {
  ForEachBelow<engine::Collider>(root, [](engine::Collider& c) { c.SetEnabled(false); });
}

void Utility::SetMatRecursively(engine::GameObject& root, std::string_view materialName) {
  ForEachBelow<engine::Renderer>(root, [materialName](engine::Renderer& r) { r.material.name = materialName; });
}

void Utility::SetMatColorRecursively(engine::GameObject& root, std::string_view colorName, const engine::Color& color) {
  // Capturing by reference works because ForEachBelow runs the lambda before it returns and does
  // not keep it.
  ForEachBelow<engine::Renderer>(root, [&](engine::Renderer& r) { r.material.SetColor(colorName, color); });
}

void Utility::DisableAllChildRendererRecursively(engine::GameObject& root) {
  ForEachBelow<engine::Renderer>(root, [](engine::Renderer& r) { r.SetEnabled(false); });
}

void Utility::EnbleAllChildRendererRecursively(engine::GameObject& root) {
  // No earlier state is remembered, so this also turns on renderers that were already off before
  // DisableAllChildRendererRecursively ran.
  ForEachBelow<engine::Renderer>(root, [](engine::Renderer& r) { r.SetEnabled(true); });
}
