/*
 * Builds the ability buttons in Start and keeps their look in step with the ability manager
 * through events. A tap goes through OnAbilityButton to the manager or the command layer; the
 * results come back as OnAbilitySelectingTarget and OnAbilityActivated, which switch the images
 * and start the cooldown coroutine. currentButtonID is the shared selection state behind these
 * handlers. Positions in buttonList double as ability indices, so both lists must keep the same
 * order.
 */
#include "game/ui/UIAbilityButton.hpp"

#include <cmath>
#include <string>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/abilities/Ability.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/Languages.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/Disable_Abilites.hpp"
#include "game/ui/UIMessage.hpp"

namespace Vantor {

void UIAbilityButton::Awake() {
  instance = this;
  transform().SetLocalPosition({0, 0, 0});
}

void UIAbilityButton::Start() {
  // Without abilities the bar switches itself off before any button or callback is set up, and
  // buttonList stays empty.
  if (!AbilityManager::IsOn() || AbilityManager::GetAbilityCount() == 0) {
    gameObject()->SetActive(false);
    return;
  }
  buttonList.clear();
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  for (size_t i = 0; i < list.size(); ++i) AddButton(list[i], static_cast<int>(i));
  tooltipRscItem = UIObject(tooltipRscItemObj.get());
  // Nothing is selected yet, so this call just hides the cancel button.
  OnAbilitySelectingTarget(false);
  if (engine::GameObject* cancel = butCancelObj.get()) {
    UIObject(cancel).SetCallback(nullptr, nullptr,
                                 [this](engine::GameObject* obj, int pointerID) { OnCancelAbilityButton(obj, pointerID); },
                                 nullptr);
    cancel->SetActive(false);
  }
  HideTooltip();
}

void UIAbilityButton::AddButton(const Ability& ability, int index) {
  engine::GameObject* first = buttonObj.get();
  if (!first) return;
  // Index 0 takes over the button placed in the layout; the clones are numbered from 2, so index 1
  // becomes "AbilityButton2".
  UIButton button =
      index == 0 ? UIButton(first) : UIButton::Clone(*first, "AbilityButton" + std::to_string(index + 1));
  button.SetIcon(ability.icon);
  UIButton::SetPartActive(button.imgHighlight, false);
  UIButton::SetPartActive(button.imgCancelAbility, false);
  button.SetLabel("");
  if (ability.backPackAbility) {
    if (engine::GameObject* pack = backpackParent.get(); pack && button.element())
      button.element()->transform().SetParent(&pack->transform(), false);
  }
  auto down = [this](engine::GameObject* obj, int pointerID) { OnAbilityButton(obj, pointerID); };
  // Touch mode gets no hover callbacks, so there the tooltip is not opened by this button.
  if (UIMainControl::InTouchMode())
    button.SetCallback(nullptr, nullptr, down, nullptr);
  else
    button.SetCallback([this](engine::GameObject* obj) { OnHoverButton(obj); },
                       [this](engine::GameObject* obj) { OnExitButton(obj); }, down, nullptr);
  // A level's tutorial may withhold the button until a later wave.
  button.SetActive(Disable_Abilites::GetAbilityAvaialablity(ability.name, button.element()));
  buttonList.push_back(button);
  RefreshCount(buttonList.size() - 1);
}

void UIAbilityButton::RefreshCount(size_t index) {
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  // The button list can be shorter than the ability list, for example when buttonObj is unset, so
  // both bounds are checked. Abilities outside the backpack keep their empty label.
  if (index >= list.size() || index >= buttonList.size() || !list[index].backPackAbility) return;
  // The stored count reads 0 when damaged: the label never shows less.
  buttonList[index].SetLabel(std::to_string(std::max(0, AbilityManager::GetStoredItemCount(list[index].itemKey))));
}

void UIAbilityButton::OnEnable() {
  Vantor::onAbilityActivatedE.Subscribe(this, &UIAbilityButton::OnAbilityActivated);
  Vantor::onNewAbilityE.Subscribe(this, &UIAbilityButton::OnNewAbility);
  Vantor::onAbilitySelectingTargetE.Subscribe(this, &UIAbilityButton::OnAbilitySelectingTarget);
}

void UIAbilityButton::OnDisable() { Vantor::UnsubscribeAll(*this); }

void UIAbilityButton::OnDestroy() {
  // The reference is dropped only while it still points here; a newer bar that replaced it in
  // Awake stays reachable.
  if (instance.get() == this) instance.reset();
}

void UIAbilityButton::Reflect(engine::Fields& f) {
  f("buttonObj", buttonObj)("backpackParent", backpackParent)("butCancelObj", butCancelObj);
  f("tooltipObj", tooltipObj)("lbTooltipName", lbTooltipName)("lbTooltipDesp", lbTooltipDesp);
  f("tooltipRscItemObj", tooltipRscItemObj);
}

int UIAbilityButton::GetButtonID(const engine::GameObject* butObj) const {
  for (size_t i = 0; i < buttonList.size(); ++i)
    if (buttonList[i].element() == butObj) return static_cast<int>(i);
  return 0;
}

void UIAbilityButton::OnAbilityButton(engine::GameObject* butObj, int pointerID) {
  const int index = GetButtonID(butObj);
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  // GetButtonID falls back to 0, so this check also covers empty lists.
  if (index >= static_cast<int>(list.size()) || index >= static_cast<int>(buttonList.size())) return;
  const Ability& ability = list[static_cast<size_t>(index)];
  // A button on cooldown is not interactable; its tap ends here, before it can disturb the current
  // selection.
  if (!buttonList[static_cast<size_t>(index)].IsInteractable()) return;
  if (ability.backPackAbility && AbilityManager::GetStoredItemCount(ability.itemKey) <= 0) return;
  // The previously selected button gets its normal icon back first, which serves both a switch to
  // another ability and a second tap on the same one.
  if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size())) {
    const UIButton& selected = buttonList[static_cast<size_t>(currentButtonID)];
    UIButton::SetPartActive(selected.imgCancelAbility, false);
    UIButton::SetPartActive(selected.imgIcon, true);
  }
  if (index == currentButtonID) {
    // A second tap on the selected button takes it back.
    currentButtonID = -1;
    PlayerCommands::Execute(PlayerCommand::CancelAbilityTarget());
    return;
  }
  // Set before SelectAbility: if the ability fires within that call, OnAbilityActivated resets the
  // selection to -1, and assigning the index afterwards would leave a fired ability selected.
  currentButtonID = index;
  // Selecting waits for a target (the pick fires through the command layer) or fires at once through it.
  const std::string error = AbilityManager::SelectAbility(index, pointerID);
  if (!error.empty()) UIMessage::DisplayMessage(error);
}

void UIAbilityButton::OnAbilitySelectingTarget(bool flag) {
  // The shared cancel button needs both an active target selection and a selected button; the two
  // images below then swap places on that button.
  if (engine::GameObject* cancel = butCancelObj.get()) cancel->SetActive(flag && currentButtonID >= 0);
  if (currentButtonID < 0 || currentButtonID >= static_cast<int>(buttonList.size())) return;
  const UIButton& selected = buttonList[static_cast<size_t>(currentButtonID)];
  UIButton::SetPartActive(selected.imgCancelAbility, flag);
  UIButton::SetPartActive(selected.imgIcon, !flag);
}

void UIAbilityButton::OnCancelAbilityButton(engine::GameObject*, int) {
  // The command runs while currentButtonID is still set, so an event it raises can still find the
  // selected button; the selection is dropped afterwards.
  PlayerCommands::Execute(PlayerCommand::CancelAbilityTarget());
  ClearTouchModeButton();
}

void UIAbilityButton::ClearTouchModeButton() {
  if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size())) {
    const UIButton& selected = buttonList[static_cast<size_t>(currentButtonID)];
    UIButton::SetPartActive(selected.imgHighlight, false);
    UIButton::SetPartActive(selected.imgCancelAbility, false);
    UIButton::SetPartActive(selected.imgIcon, true);
  }
  currentButtonID = -1;
  HideTooltip();
}

void UIAbilityButton::OnAbilityActivated(Ability* ability) {
  if (!ability) return;
  // A negative index skips the count and the cooldown, but the selection is cleared all the same,
  // even when another ability was the selected one.
  const int index = AbilityManager::GetAbilityIndex(*ability);
  // The manager has already taken the item: the label only reads the store again.
  if (index >= 0) RefreshCount(static_cast<size_t>(index));
  if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size())) {
    const UIButton& selected = buttonList[static_cast<size_t>(currentButtonID)];
    UIButton::SetPartActive(selected.imgCancelAbility, false);
    UIButton::SetPartActive(selected.imgIcon, true);
  }
  currentButtonID = -1;
  if (engine::GameObject* cancel = butCancelObj.get()) cancel->SetActive(false);
  if (index >= 0) StartCoroutine(ButtonCDRoutine(index));
}

float UIAbilityButton::CooldownFill(float left, float total) {
  // Guards the division; without a cooldown the overlay counts as full.
  if (total <= 0) return 1;
  // With 3 of 12 seconds left the fill is 0.75; the max keeps a negative remainder from pushing it
  // above 1.
  return 1 - std::max(0.0f, left / total);
}

engine::Routine UIAbilityButton::ButtonCDRoutine(int index) {
  if (index >= static_cast<int>(buttonList.size())) co_return;
  // A copy, not a reference: the coroutine lives across frames, and OnNewAbility may meanwhile
  // grow buttonList and move its elements.
  const UIButton button = buttonList[static_cast<size_t>(index)];
  UIButton::SetPartActive(button.imgTimer, true);
  button.SetInteractable(false);
  // The first reading, taken as the coroutine starts, serves as the full length, so the fill
  // begins near 0. A reading of 0 or less ends the loop at once and the button becomes usable
  // again.
  const float total = AbilityManager::GetAbilityCurrentCD(index);
  while (true) {
    const float left = AbilityManager::GetAbilityCurrentCD(index);
    if (left <= 0) break;
    if (engine::Image* overlay = button.imgTimer.get()) overlay->SetFillAmount(CooldownFill(left, total));
    co_await engine::NextFrame{};
  }
  UIButton::SetPartActive(button.imgTimer, false);
  button.SetInteractable(true);
}

void UIAbilityButton::OnNewAbility(Ability* ability) {
  if (!ability) return;
  // The next free position becomes the index. If the list is still empty that is 0, and the
  // layout's own button is used instead of a clone.
  AddButton(*ability, static_cast<int>(buttonList.size()));
}

void UIAbilityButton::OnHoverButton(engine::GameObject* butObj) {
  const int index = GetButtonID(butObj);
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  if (index < static_cast<int>(list.size())) ShowTooltip(list[static_cast<size_t>(index)]);
}

void UIAbilityButton::OnExitButton(engine::GameObject*) { HideTooltip(); }

void UIAbilityButton::ShowTooltip(const Ability& ability) {
  // The Maori name is used just when that language is selected and the ability has one; otherwise
  // the default name stands in.
  const bool maori = Languages::SelectedLanguage() == Languages::Language::Maori && !ability.nameMaori.empty();
  if (engine::Text* name = lbTooltipName.get()) name->SetText(maori ? ability.nameMaori : ability.name);
  if (engine::Text* desp = lbTooltipDesp.get()) desp->SetText(ability.GetDesp());
  // The cost is rounded to the nearest whole number, halves away from zero: 12.5 shows as 13.
  tooltipRscItem.SetLabel(std::to_string(static_cast<int>(std::lround(ability.GetCost()))));
  if (engine::GameObject* tooltip = tooltipObj.get()) {
    tooltip->SetActive(true);
    // Activating the object would not make it visible if its group had been left at alpha 0.
    if (auto* group = tooltip->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  }
}

void UIAbilityButton::HideTooltip() {
  if (engine::GameObject* tooltip = tooltipObj.get()) tooltip->SetActive(false);
}

}  // namespace Vantor
