#pragma once
// The interface helpers every in-level panel uses: whether a pointer is on the interface, cloning an element beside
// its source, and the element under a screen point.
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class UI {
 public:
  UI() = delete;
  /// Whether the pointer `inputID` (-1 the mouse, 0 the first touch) is over an interface element this frame; false
  /// without an interface.
  static bool IsCursorOnUI(int inputID = -1);
  /// A copy of `srcObj` under its parent, named `name` (the source's when empty), at its local position plus
  /// `posOffset`, scale 1; owned by the parent. nullptr when the source is not in a world.
  static engine::GameObject* Clone(const engine::GameObject& srcObj, std::string_view name = {},
                                   const engine::Vec3& posOffset = {0, 0, 0});
  /// The topmost interface element under a screen point (pixels), or nullptr; valid during this frame.
  static engine::GameObject* GetHoveredUIElement(const engine::Vec2& cursorPos);
};

}  // namespace Vantor
