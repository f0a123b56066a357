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
  // An action may destroy or clone this button; work from copies and a weak handle.
  const std::vector<UIAction> actions = onClick;
  const Ref<Button> self(this);
  for (const UIAction& action : actions) {
    Button* live = self.get();
    if (!live) return;
    UIActionCall call;
    call.sender = live->gameObject();
    call.pointerId = pointerId;
    UIActions::Invoke(action, call);
  }
  if (Button* live = self.get()) live->clicked.Invoke(pointerId);
}

}  // namespace engine
