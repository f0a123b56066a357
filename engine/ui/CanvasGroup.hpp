#pragma once
// A fade group: the alpha of every graphic below multiplies by `alpha`. An element below a group that is not
// interactable, or does not block the pointer, is invisible to the pointer: it blocks nothing and receives nothing
// (the pointer reaches whatever lies under it). ignoreParentGroups stops the groups above from applying.
#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Reflect(Fields& f) override;

  /// The alpha of everything below `object`: the product of the enabled groups on it and its ancestors.
  static float EffectiveAlpha(const GameObject& object);
  /// Whether the pointer may reach `object`: every enabled group on it and above is interactable and blocks.
  static bool AllowsPointer(const GameObject& object);
};

}  // namespace engine
