#pragma once
// Keyboard use of the widgets below this object, for the desktop: Tab and Shift+Tab walk them in reading order (top
// row first, left to right), the arrow keys move to the nearest one in that direction (on a slider, left and right
// change its value), Enter or Space presses the focused one. A focus ring is laid over the focused widget. Only
// widgets that can be used and are on the screen take the focus; a focused widget that stops being usable loses it.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;
class Selectable;

class KeyboardNavigation : public Component {
  ENGINE_COMPONENT(KeyboardNavigation)
  /// Shown over the focused widget; a child of the root canvas, anchored at its bottom-left corner. None: no ring.
  Ref<GameObject> focusRing;
  /// Slider steps per full range for the arrow keys.
  int sliderSteps = 20;

  void Reflect(Fields& f) override;
  void Update() override;
  void LateUpdate() override;

  /// The widget with the focus, or nullptr; valid during the call.
  Selectable* focused() const;
  /// The usable widgets below this object in reading order; valid during the call.
  std::vector<Selectable*> Candidates() const;
  /// Moves the focus `step` places along the reading order (wrapping).
  void MoveFocus(int step);
  /// Moves the focus to the nearest usable widget whose centre lies in `direction` (screen, y up).
  void MoveFocusTowards(Vec2 direction);
  /// Presses the focused button or flips the focused check box.
  void ActivateFocused();

 private:
  Ref<Selectable> focused_;
};

}  // namespace engine
