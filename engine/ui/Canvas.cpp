/*
 * Registers each enabled canvas with its world's EventSystem and works out the canvas size in
 * interface units from the current screen and the CanvasScaler beside it.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

void Canvas::Reflect(Fields& f) {
  Component::Reflect(f);
  f("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  // In a world built without an interface the canvas is neither drawn nor pointed at.
  if (World* w = world())
    if (auto* events = w->GetService<EventSystem>()) events->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (World* w = world())
    if (auto* events = w->GetService<EventSystem>()) events->RemoveCanvas(*this);
}

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

// A 1600 x 900 screen at a factor of 2 gives 800 x 450 units. ScaleFor returns 1 for unusable
// settings, so the divisor is above zero.
Vec2 Canvas::size() const {
  const float factor = scaleFactor();
  return Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / factor;
}

bool Canvas::isRootCanvas() const {
  // The enabled state is not tested, so a canvas below a disabled one still does not count as a
  // root.
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace engine
