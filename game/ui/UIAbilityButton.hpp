#pragma once
// The ability bar: one button per player ability of the level, in the ability manager's order. A tap selects the
// ability (it waits for a target or fires at once); a selected button shows its cancel image while the target is
// picked; after firing its overlay fills over the cooldown and it cannot be used. Backpack items sit in the backpack
// panel and show how many are left (the ability manager takes the item when it fires). Hidden without abilities.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIObject.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Vantor {

class Ability;

class UIAbilityButton : public engine::Component {
  ENGINE_COMPONENT(UIAbilityButton)
  /// The first ability button, placed in the layout; the others are cloned from it.
  engine::Ref<engine::GameObject> buttonObj;
  /// The backpack panel's container; backpack buttons move into it.
  engine::Ref<engine::GameObject> backpackParent;
  engine::Ref<engine::GameObject> butCancelObj;
  engine::Ref<engine::GameObject> tooltipObj;
  engine::Ref<engine::Text> lbTooltipName, lbTooltipDesp;
  engine::Ref<engine::GameObject> tooltipRscItemObj;

  std::vector<UIButton> buttonList;
  UIObject tooltipRscItem;
  /// The selected button; -1 for none.
  int currentButtonID = -1;

  static inline engine::Ref<UIAbilityButton> instance;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static UIAbilityButton* GetInstance() { return instance.get(); }

  void OnAbilityButton(engine::GameObject* butObj, int pointerID);
  void OnHoverButton(engine::GameObject* butObj);
  void OnExitButton(engine::GameObject* butObj);
  void OnCancelAbilityButton(engine::GameObject* butObj, int pointerID);
  /// Index of the button whose element is `butObj`; 0 when none matches.
  int GetButtonID(const engine::GameObject* butObj) const;
  void ClearTouchModeButton();
  void ShowTooltip(const Ability& ability);
  void HideTooltip();

  void OnAbilityActivated(Ability* ability);
  void OnNewAbility(Ability* ability);
  void OnAbilitySelectingTarget(bool flag);

  /// The fill of the cooldown overlay: 1 - max(0, left / total); 1 for no cooldown.
  static float CooldownFill(float left, float total);

 private:
  void AddButton(const Ability& ability, int index);
  void RefreshCount(size_t index);
  engine::Routine ButtonCDRoutine(int index);
};

}  // namespace Vantor
