#pragma once
// Base of the widgets the player operates (Button, Slider, Toggle): whether it can be used, the tint of its own
// object's Image as the pointer hovers, presses, or it is unusable, and the calling of its actions bound in data.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UIAction.hpp"

namespace engine {

struct UIActionCall;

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
  bool isPointerInside() const { return hovered_.value > 0; }
  bool isPressed() const { return pressed_.value > 0; }

  void OnPointerEnter(const PointerEventData&) override { ++hovered_.value; }
  void OnPointerExit(const PointerEventData&) override { hovered_.Drop(); }
  void OnPointerDown(const PointerEventData&) override { ++pressed_.value; }
  void OnPointerUp(const PointerEventData&) override { pressed_.Drop(); }

 protected:
  /// Calls `actions` (bound in data) in order with `call`, whose sender is set to this widget's object. An action may
  /// destroy or clone this widget: the list is copied first and the walk stops once the widget is freed. Answers
  /// whether the widget still lives, so that the caller may go on to tell its C++ listeners.
  bool InvokeActions(const std::vector<UIAction>& actions, UIActionCall call);

 private:
  // Pointers on this very element: a copy (a clone made while the pointer is over the original) starts with none,
  // or it would look hovered or pressed until pointers it never had left it.
  struct PointerCount {
    int value = 0;
    PointerCount() = default;
    PointerCount(const PointerCount&) {}
    PointerCount& operator=(const PointerCount&) { return *this; }
    void Drop() { value = value > 0 ? value - 1 : 0; }
  };
  PointerCount hovered_;  // pointers over it
  PointerCount pressed_;  // presses that began on it
};

}  // namespace engine
