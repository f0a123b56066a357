#include "engine/ui/Selectable.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIActions.hpp"

namespace engine {

void Selectable::Reflect(Fields& f) {
  Component::Reflect(f);
  f("interactable", interactable)("normalColor", normalColor)("highlightedColor", highlightedColor)(
      "pressedColor", pressedColor)("disabledColor", disabledColor);
}

void Selectable::OnDisable() {
  hovered_.value = 0;
  pressed_.value = 0;
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

Color Selectable::currentTint() const {
  if (!IsInteractable()) return disabledColor;
  if (pressed_.value > 0) return pressedColor;
  if (hovered_.value > 0) return highlightedColor;
  return normalColor;
}

bool Selectable::InvokeActions(const std::vector<UIAction>& actions, UIActionCall call) {
  const std::vector<UIAction> copy = actions;  // `actions` belongs to this widget, which an action may free
  const Ref<Selectable> self(this);
  for (const UIAction& action : copy) {
    Selectable* live = self.get();
    if (!live) return false;
    call.sender = live->gameObject();
    UIActions::Invoke(action, call);
  }
  return self.get() != nullptr;
}

}  // namespace engine
