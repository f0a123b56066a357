/*
 * Turns a pointer click, or a direct Press call, into the actions bound in onClick; the clicked
 * listeners follow only if InvokeActions returned true.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UIActions.hpp"

namespace engine {

void Button::Reflect(Fields& f) {
  Selectable::Reflect(f);
  f("onClick", onClick)("minimumSize", minimumSize);
}

void Button::OnPointerClick(const PointerEventData& event) { Press(event.pointerId); }

void Button::Press(int pointerId) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UIActionCall call;
  call.pointerId = pointerId;
  if (InvokeActions(onClick, call)) clicked.Raise(pointerId);
}

}  // namespace engine
