#pragma once
// How an element's own coordinates map to the screen, worked out from its parents (internal to the interface).
#include "engine/core/Math.hpp"
#include "engine/render/Draw2D.hpp"

namespace engine {

class GameObject;

struct ElementPlacement {
  Vec2 origin{0, 0};  // screen pixel of the element's local (0, 0), its pivot
  Vec2 scale{1, 1};   // screen pixels per local unit
  Rect local;         // the element's rectangle in local units

  /// The local rectangle on the screen (pixels; a negative scale flips but the result is a plain rectangle).
  Rect screen() const;
  /// The placement of the root canvas `canvasObject` on the current screen.
  static ElementPlacement ForCanvas(const GameObject& canvasObject);
  /// The placement of `child` inside a parent placed at `parent`.
  static ElementPlacement ForChild(const ElementPlacement& parent, const GameObject& child);
  /// Worked out from the root canvas down (an object under no canvas is placed in an empty parent at the origin).
  static ElementPlacement Of(const GameObject& object);
};

}  // namespace engine
