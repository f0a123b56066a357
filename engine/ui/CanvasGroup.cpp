/*
 * Combines the fade groups that apply to one object by walking from it up through its parents;
 * EventSystem::Walk applies the same rules from the top down, so the two must change together.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

void CanvasGroup::Reflect(Fields& f) {
  Component::Reflect(f);
  f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)(
      "ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    alpha *= Mathf::Clamp01(group->alpha);
    // The break comes after this group has counted: 0.5 here under a parent of 0.5 gives 0.5, not
    // 0.25.
    if (group->ignoreParentGroups) break;
  }
  return alpha;
}

bool CanvasGroup::AllowsPointer(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable || !group->blocksRaycasts) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
