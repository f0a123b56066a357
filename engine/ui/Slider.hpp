#pragma once
// A value between minValue and maxValue set by pressing or dragging along it. The fill rectangle is stretched from
// the start to the value and the handle placed at the value (both through their anchors, inside their parents).
// A change of value calls the actions bound in data (with the new value), then the C++ listeners.
#include <vector>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIAction.hpp"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SliderDirection, {{SliderDirection::LeftToRight, "LeftToRight"},
                                    {SliderDirection::RightToLeft, "RightToLeft"},
                                    {SliderDirection::BottomToTop, "BottomToTop"},
                                    {SliderDirection::TopToBottom, "TopToBottom"}})

class Slider : public Selectable, public DragHandler {
  ENGINE_COMPONENT(Slider)
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::vector<UIAction> onValueChanged;
  /// C++ listeners of a change, each tied to its subscriber; they get the new value. A copy has none.
  Event<float> valueChanged;

  void Reflect(Fields& f) override;
  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers), then notifies when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// 0..1 along the slider.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  /// Places the fill and the handle for the current value (the layout pass calls this each frame).
  void UpdateVisuals();

 private:
  float Clamped(float v) const;
  void SetFromPointer(const Vec2& screenPoint);
  float value_ = 0;
};

}  // namespace engine
