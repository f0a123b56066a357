/*
 * Derives usability and tint from the widget's own flag, the CanvasGroups above it and its pointer
 * counts. Unusable outranks pressed, which outranks hovered.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace engine {

void Selectable::Reflect(Fields& f) {
  Component::Reflect(f);
  f("interactable", interactable)("normalColor", normalColor)("highlightedColor", highlightedColor)(
      "pressedColor", pressedColor)("disabledColor", disabledColor);
}

// Forgets current pointers, so the widget does not come back looking hovered or pressed; a late
// exit or up stops at zero.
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
    // This group still counted; only those above it are skipped.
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

}  // namespace engine
