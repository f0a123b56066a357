/*
 * Moves a focus among the usable widgets below this object and acts on the focused one. Update
 * reads the keys and changes the focus or the widget; LateUpdate then fits the ring to the result.
 * The candidates are collected afresh for each move, and focused() tests the stored widget on each
 * call, so hiding or disabling a widget needs no notice to this component.
 */
#include "engine/ui/KeyboardNavigation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine {

namespace {

// A widget without a RectTransform gets an empty rectangle, which Usable rejects.
Rect ScreenRectOf(const Selectable& widget) {
  const RectTransform* rect = widget.gameObject()->GetComponent<RectTransform>();
  return rect ? rect->screenRect() : Rect{};
}

bool Usable(const Selectable& widget) {
  if (!widget.isActiveAndEnabled() || !widget.IsInteractable()) return false;
  // Keyboard use follows the same fade groups as the pointer, and a fully faded widget cannot take
  // the focus either.
  if (!CanvasGroup::AllowsPointer(*widget.gameObject()) || CanvasGroup::EffectiveAlpha(*widget.gameObject()) <= 0)
    return false;
  const Rect r = ScreenRectOf(widget);
  // Panels are hidden by moving them out of view: what is off the screen cannot take the focus.
  return r.width > 0 && r.height > 0 && r.xMax() > 0 && r.yMax() > 0 && r.x < static_cast<float>(Screen::width()) &&
         r.y < static_cast<float>(Screen::height());
}

// An inactive object ends the search of its branch, but an unusable widget does not: its children
// are still visited.
void Collect(GameObject& object, std::vector<Selectable*>& out) {
  if (!object.activeInHierarchy()) return;
  if (Selectable* widget = object.GetComponent<Selectable>(); widget && Usable(*widget)) out.push_back(widget);
  for (int i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), out);
}

}  // namespace

void KeyboardNavigation::Reflect(Fields& f) { f("focusRing", focusRing)("sliderSteps", sliderSteps); }

// The stored reference is hidden, not cleared, so a widget that becomes usable again has the focus
// back unless it was moved meanwhile.
Selectable* KeyboardNavigation::focused() const {
  Selectable* widget = focused_.get();
  return widget && Usable(*widget) ? widget : nullptr;
}

std::vector<Selectable*> KeyboardNavigation::Candidates() const {
  std::vector<Selectable*> widgets;
  // Widgets with the same row and the same x keep this hierarchy order, because the sort is
  // stable.
  Collect(*gameObject(), widgets);
  // Reading order: rows from the top (rows are 8 pixels deep), then from the left.
  std::stable_sort(widgets.begin(), widgets.end(), [](Selectable* a, Selectable* b) {
    const Vec2 ca = ScreenRectOf(*a).center(), cb = ScreenRectOf(*b).center();
    // Screen y grows upwards, so it is negated to put the top row first. Centres at y 700 and 697
    // both give row -88, while 695 gives -87 and comes later.
    const float rowA = std::floor(-ca.y / 8), rowB = std::floor(-cb.y / 8);
    return rowA != rowB ? rowA < rowB : ca.x < cb.x;
  });
  return widgets;
}

void KeyboardNavigation::MoveFocus(int step) {
  const std::vector<Selectable*> widgets = Candidates();
  if (widgets.empty()) {
    focused_.reset();
    return;
  }
  const auto at = std::find(widgets.begin(), widgets.end(), focused());
  const int count = static_cast<int>(widgets.size());
  // With no focus, a step of 1 starts from -1 and lands on the first widget; a step of -1 starts
  // from 0 and wraps to the last.
  int index = at == widgets.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - widgets.begin());
  // The remainder of a negative number is negative in C++, hence the second addition: from 0 back
  // by 1 among 5 gives -1, then 4.
  index = ((index + step) % count + count) % count;
  focused_ = widgets[static_cast<size_t>(index)];
}

void KeyboardNavigation::MoveFocusTowards(Vec2 direction) {
  Selectable* current = focused();
  // Without a focus any arrow key picks the first widget in reading order, whatever the direction.
  if (!current) {
    MoveFocus(1);
    return;
  }
  const Vec2 from = ScreenRectOf(*current).center();
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Selectable* widget : Candidates()) {
    if (widget == current) continue;
    const Vec2 offset = ScreenRectOf(*widget).center() - from;
    const float along = offset.x * direction.x + offset.y * direction.y;
    if (along <= 0) continue;
    // For a unit direction these are the distances ahead and aside. A widget 100 straight ahead
    // scores 100 and beats one 40 ahead and 40 aside, which scores 120.
    const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
    // Straight ahead wins over nearer but further aside.
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = widget;
    }
  }
  // With nothing in that direction the focus stays where it is; arrow keys do not wrap as Tab
  // does.
  if (best) focused_ = best;
}

void KeyboardNavigation::ActivateFocused() {
  Selectable* widget = focused();
  if (!widget) return;
  // The press is reported with the mouse's pointer id.
  if (auto* button = dynamic_cast<Button*>(widget)) button->Press(-1);
  if (auto* toggle = dynamic_cast<Toggle*>(widget)) toggle->SetIsOn(!toggle->isOn());
}

void KeyboardNavigation::Update() {
  using Input::GetKeyDown;
  if (GetKeyDown(Key::Tab)) {
    const bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    MoveFocus(back ? -1 : 1);
  }
  // Looked up after Tab is handled, so an arrow key in the same frame acts on the newly focused
  // widget.
  auto* slider = dynamic_cast<Slider*>(focused());
  // A range of 0 to 100 in 20 steps moves by 5. With sliderSteps at 0 or below the step is 0, and
  // left and right still stay with the slider.
  const float sliderStep = slider && sliderSteps > 0 ? (slider->maxValue - slider->minValue) / sliderSteps : 0;
  if (GetKeyDown(Key::LeftArrow)) {
    if (slider) slider->SetValue(slider->value() - sliderStep);
    else MoveFocusTowards({-1, 0});
  }
  if (GetKeyDown(Key::RightArrow)) {
    if (slider) slider->SetValue(slider->value() + sliderStep);
    else MoveFocusTowards({1, 0});
  }
  if (GetKeyDown(Key::UpArrow)) MoveFocusTowards({0, 1});
  if (GetKeyDown(Key::DownArrow)) MoveFocusTowards({0, -1});
  if (GetKeyDown(Key::Return) || GetKeyDown(Key::Space)) ActivateFocused();
}

void KeyboardNavigation::LateUpdate() {
  GameObject* ring = focusRing.get();
  if (!ring) return;
  Selectable* widget = focused();
  // The ring is switched only when its state differs, and goes away when no usable widget has the
  // focus.
  if (ring->activeSelf() != (widget != nullptr)) ring->SetActive(widget != nullptr);
  if (!widget) return;
  auto* rect = ring->GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!rect || !canvas) return;
  // Screen rectangles are in pixels while the ring is placed in canvas units; a scale that is not
  // positive counts as 1 to keep the divisions valid.
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  const Rect target = ScreenRectOf(*widget);
  constexpr float kMargin = 4;
  // With both anchors in one corner sizeDelta is the ring's full size, and the pivot makes the
  // position its bottom-left corner.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  // At scale 2 a widget at x 200, 300 pixels wide, gives a ring 158 wide at x 96, which leaves the
  // margin on both sides.
  rect->sizeDelta = {target.width / scale + 2 * kMargin, target.height / scale + 2 * kMargin};
  rect->SetAnchoredPosition({target.x / scale - kMargin, target.y / scale - kMargin});
}

}  // namespace engine
