/*
 * Turns level points and screen pixels into anchored positions by dividing by the scale of the
 * canvas above the given element.
 */
#include "game/ui/UIScreenPosition.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace Vantor {

engine::Vec2 UIScreenPosition::FromLevelPoint(const engine::Vec3& levelPoint, const engine::Component& element) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {0, 0};
  const engine::Vec3 screen = camera->WorldToScreenPoint(levelPoint);
  return FromScreenPoint({screen.x, screen.y}, element);
}

engine::Vec2 UIScreenPosition::FromScreenPoint(const engine::Vec2& screenPoint, const engine::Component& element) {
  const engine::Canvas* canvas = element.gameObject()->GetComponentInParent<engine::Canvas>(true);
  const float scale = canvas ? canvas->scaleFactor() : 1;
  // At a scale factor of 2, pixel (800, 600) becomes (400, 300). A scale of zero or less returns
  // the pixels unchanged, which avoids dividing by zero.
  return scale > 0 ? screenPoint / scale : screenPoint;
}

}  // namespace Vantor
