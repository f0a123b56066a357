/*
 * Holds an on/off state, shows it by enabling a graphic, and keeps toggles of a group exclusive.
 * Clicks and both setters meet in Set, which switches the others off before this toggle announces
 * its own change.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIActions.hpp"

namespace engine {

void Toggle::Reflect(Fields& f) {
  Selectable::Reflect(f);
  f("isOn", isOn_)("graphic", graphic)("group", group)("onValueChanged", onValueChanged);
}

void Toggle::Awake() {
  if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

void Toggle::Start() {
  ToggleGroup* g = group.get();
  if (!g || !isOn_) return;
  for (Toggle* other : g->Toggles()) {
    // If A and B both load as on and A is listed first, B switches itself off silently and A
    // stays.
    if (other == this) return;  // the first of the group that is on
    if (other->isOn()) {
      Set(false, false);
      return;
    }
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (ToggleGroup* g = group.get(); g && isOn_ && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  // Done before the equality check, so the mark is corrected even when the state is unchanged.
  if (Graphic* mark = graphic.get()) mark->SetEnabled(value);
  if (value == isOn_) return;
  // Stored before anyone is notified, so actions of the other toggles already see this one on.
  isOn_ = value;
  const Ref<Toggle> self(this);
  if (value)
    if (ToggleGroup* g = group.get())
      for (Toggle* other : g->Toggles())
        if (other != this && other->isOn()) other->Set(false, notify);
  if (!notify || !self) return;  // the others' actions may have freed this toggle
  UIActionCall call;
  call.isOn = value;
  if (InvokeActions(onValueChanged, call)) valueChanged.Raise(value);
}

}  // namespace engine
