#pragma once
// Base of the widgets the player operates (Button, Slider, Toggle): whether it can be used, and the tint of its
// own object's Image as the pointer hovers, presses, or it is unusable.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {

class Selectable : public Component, public PointerEnterHandler, public PointerExitHandler,
                   public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Reflect(Fields& f) override;
  void OnDisable() override;

  /// interactable, and every fade group above allows use.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  /// The tint to apply to the object's Image now.
  Color currentTint() const;
  bool isPointerInside() const { return hovered_ > 0; }
  bool isPressed() const { return pressed_ > 0; }

  void OnPointerEnter(const PointerEventData&) override { ++hovered_; }
  void OnPointerExit(const PointerEventData&) override { hovered_ = hovered_ > 0 ? hovered_ - 1 : 0; }
  void OnPointerDown(const PointerEventData&) override { ++pressed_; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = pressed_ > 0 ? pressed_ - 1 : 0; }

 private:
  int hovered_ = 0;  // pointers over it
  int pressed_ = 0;  // presses that began on it
};

}  // namespace engine
