/*
 * Keeps a value in range and mirrors it in the anchors of the fill and handle. Presses and drags
 * become a fraction of the track, then a value, and end in SetValue, the one path that notifies.
 * Loading and SetValueWithoutNotify clamp and redraw silently.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UIActions.hpp"

namespace engine {

void Slider::Reflect(Fields& f) {
  Selectable::Reflect(f);
  f("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value_)("direction", direction)(
      "fillRect", fillRect)("handleRect", handleRect)("onValueChanged", onValueChanged);
}

void Slider::Awake() {
  value_ = Clamped(value_);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  // Sorting the limits lets minValue exceed maxValue, which makes the slider run backwards.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Infinities also land on the lower limit, even positive infinity.
  if (!std::isfinite(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range has no fraction to compute, so the slider shows its start.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  const float next = Clamped(value);
  // Compared after clamping, so dragging on past an end, or within one whole-number step, notifies
  // nobody.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  UIActionCall call;
  call.value = next;
  // An action may destroy this slider; when the answer is false, no member may be touched again.
  if (InvokeActions(onValueChanged, call)) valueChanged.Raise(next);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float& start = horizontal ? lo.x : lo.y;
    float& end = horizontal ? hi.x : hi.y;
    // At t = 0.25 a reversed fill covers 0.75 to 1, a normal one 0 to 0.25.
    if (reversed) start = 1 - t;
    else end = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    handle->anchorMin = horizontal ? Vec2{at, 0} : Vec2{0, at};
    handle->anchorMax = horizontal ? Vec2{at, 1} : Vec2{1, at};
  }
}

void Slider::SetFromPointer(const Vec2& screenPoint) {
  // The handle (or fill) moves within its parent: that is the track the pointer is read against.
  Rect track;
  if (RectTransform* handle = handleRect.get(); handle && handle->gameObject()->parent())
    track = handle->gameObject()->parent()->GetComponent<RectTransform>()
                ? handle->gameObject()->parent()->GetComponent<RectTransform>()->screenRect()
                : handle->screenRect();
  else if (RectTransform* fill = fillRect.get(); fill && fill->gameObject()->parent() &&
                                                   fill->gameObject()->parent()->GetComponent<RectTransform>())
    track = fill->gameObject()->parent()->GetComponent<RectTransform>()->screenRect();
  else if (auto* own = GetComponent<RectTransform>())
    track = own->screenRect();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float length = horizontal ? track.width : track.height;
  // Without a track, or with one of no length, the value stays and the division is avoided.
  if (length <= 0) return;
  float t = horizontal ? (screenPoint.x - track.x) / length : (screenPoint.y - track.y) / length;
  t = Mathf::Clamp01(t);
  // For RightToLeft on a track starting at x = 100 and 200 wide, a pointer at 150 gives 0.25,
  // hence 0.75.
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  // The base counts the press even when the slider is unusable, which keeps it paired with the
  // later release.
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace engine
