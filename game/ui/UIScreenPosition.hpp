#pragma once
// Where a level point shows on an overlay: the overlays' elements are anchored at the bottom-left corner of a
// full-screen parent, so a screen pixel divided by the canvas's pixels per unit is their anchored position.
#include "engine/core/Math.hpp"

namespace engine {
class Component;
}

namespace Vantor {

class UIScreenPosition {
 public:
  UIScreenPosition() = delete;
  /// The anchored position (interface units) at which `levelPoint` shows, for an element under the canvas of
  /// `element`; depth is dropped. (0, 0) without a main camera.
  static engine::Vec2 FromLevelPoint(const engine::Vec3& levelPoint, const engine::Component& element);
  /// The same for a screen point in pixels.
  static engine::Vec2 FromScreenPoint(const engine::Vec2& screenPoint, const engine::Component& element);
};

}  // namespace Vantor
