/*
 * Builds the perk and resource buttons once, then keeps their highlights in step with PerkManager.
 * Start fills perkItemList; after that a press goes through OnPerkItem and Select, which move
 * selectID, and the purchase button buys whichever perk selectID points at. Opening the menu and a
 * successful purchase both refresh the highlights from PerkManager, so no bought state is stored
 * here. The static calls reach the menu through instance, which Awake sets.
 */
#include "game/ui/UIPerkMenu.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/abilities/Perk.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Rsc.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"
#include "game/ui/UI_CanvasFade.hpp"

namespace Vantor {

void UIPerkMenu::Awake() {
  engine::UIActions::Register("UIPerkMenu.OnPurchaseButton", *this, [this](const engine::UIActionCall&) { OnPurchaseButton(); });
  engine::UIActions::Register("UIPerkMenu.OnCloseButton", *this, [this](const engine::UIActionCall&) { OnCloseButton(); });
  instance = this;
  canvasGroup = UI_CanvasFade::GroupOf(*gameObject());
  canvasGroup->alpha = 0;
  // RowCount gives 0 rows for fewer than one column, so the content would shrink to its top
  // padding; the error points at the layout setting.
  if (engine::GridLayoutGroup* grid = layoutGroup.get(); grid && grid->constraintCount < 1)
    engine::Log::Error("UIPerkMenu \"{}\": the perk grid has {} columns; it needs at least one",
                       gameObject()->name(), grid->constraintCount);
}

void UIPerkMenu::Start() {
  // built_ keeps a second call from cloning the buttons again, and tells OnEnable that there is a
  // list to refresh.
  if (built_) return;
  built_ = true;
  BuildPerkButtons();
  BuildResourceItems();
  butPurchase = UIButton(butPurchaseObj.get());
  UpdatePerkItemList();
}

void UIPerkMenu::BuildPerkButtons() {
  perkItemList.clear();
  auto down = [this](engine::GameObject* obj, int pointerID) { OnPerkItem(obj, pointerID); };
  if (manuallySetupItem) {
    for (const auto& ref : perkButtons) perkItemList.emplace_back(ref.get());
  } else if (engine::GameObject* first = perkButtonObj.get()) {
    const std::vector<Perk>& perks = PerkManager::GetPerkList();
    for (size_t i = 0; i < perks.size(); ++i) {
      // The first perk takes over the layout's own button and the rest are copies of it: three
      // perks give that button, PerkButton2 and PerkButton3.
      UIPerkItem item = i == 0 ? UIPerkItem(first) : UIPerkItem::Clone(*first, "PerkButton" + std::to_string(i + 1));
      item.perkID = perks[i].ID;
      item.SetIcon(perks[i].icon);
      perkItemList.push_back(item);
    }
    // With no perks the layout's button would stand in the grid without a perk behind it, so it is
    // hidden.
    if (perks.empty()) first->SetActive(false);
  }
  // Callbacks are set once the list is complete. They carry no index: OnPerkItem finds the button
  // again by its element. The first button starts out selected, matching selectID 0 below.
  for (size_t i = 0; i < perkItemList.size(); ++i) {
    UIPerkItem::SetPartOn(perkItemList[i].selectHighlight, i == 0);
    perkItemList[i].SetCallback(nullptr, nullptr, down, nullptr);
  }
  selectID = 0;
  // Only a generated list changes the grid's height; hand-placed buttons keep the size the layout
  // gives them.
  if (!manuallySetupItem) UpdateContentRectSize();
}

void UIPerkMenu::BuildResourceItems() {
  rscItemList.clear();
  engine::GameObject* first = rscItemObj.get();
  if (!first) return;
  const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
  for (size_t i = 0; i < resources.size(); ++i) {
    UIObject item = i == 0 ? UIObject(first) : UIObject::Clone(*first, "Rsc" + std::to_string(i + 1));
    item.SetIcon(resources[i].icon.empty() ? kDefaultResourceIcon : resources[i].icon);
    // The label is blanked, so a resource shows here as an icon without an amount.
    item.SetLabel("");
    rscItemList.push_back(item);
  }
}

int UIPerkMenu::RowCount(int buttons, int columns) {
  if (columns < 1 || buttons < 1) return 0;
  // Integer division rounded up: 7 buttons in 3 columns give (7 + 3 - 1) / 3 = 3 rows, and 6
  // buttons give 8 / 3 = 2.
  return (buttons + columns - 1) / columns;
}

void UIPerkMenu::UpdateContentRectSize() {
  engine::GridLayoutGroup* grid = layoutGroup.get();
  engine::RectTransform* rect = grid ? grid->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const float rows = static_cast<float>(RowCount(static_cast<int>(perkItemList.size()), grid->constraintCount));
  engine::Vec2 size = rect->sizeDelta;
  // Spacing is counted once per row, the last one included. With 3 rows, cells 60 high, spacing 10
  // and top padding 5 the height is 180 + 30 + 5 = 215. The width is left alone.
  size.y = rows * grid->cellSize.y + rows * grid->spacing.y + static_cast<float>(grid->padding.top);
  rect->sizeDelta = size;
}

void UIPerkMenu::UpdatePerkItemList() {
  for (UIPerkItem& item : perkItemList) {
    const bool bought = PerkManager::IsPerkPurchased(item.perkID);
    // IsPerkAvailable answers with text, and an empty string means the perk can be had. A bought
    // perk never shows as unavailable, whatever that answer is.
    const bool available = PerkManager::IsPerkAvailable(item.perkID).empty();
    UIPerkItem::SetPartOn(item.purchasedHighlight, bought);
    UIPerkItem::SetPartOn(item.unavailableHighlight, !bought && !available);
    UIPerkItem::SetPartOn(item.connector, bought);
  }
}

int UIPerkMenu::GetButtonID(const engine::GameObject* butObj) const {
  for (size_t i = 0; i < perkItemList.size(); ++i)
    if (butObj && perkItemList[i].element() == butObj) return static_cast<int>(i);
  return 0;
}

void UIPerkMenu::OnPerkItem(engine::GameObject* butObj, int /*pointerID*/) { Select(GetButtonID(butObj)); }

// The old highlight goes off before selectID moves, so at most one button is lit. Both indices are
// range-checked, which lets this run on an empty list.
void UIPerkMenu::Select(int index) {
  if (selectID >= 0 && selectID < static_cast<int>(perkItemList.size()))
    UIPerkItem::SetPartOn(perkItemList[selectID].selectHighlight, false);
  selectID = index;
  if (selectID >= 0 && selectID < static_cast<int>(perkItemList.size()))
    UIPerkItem::SetPartOn(perkItemList[selectID].selectHighlight, true);
}

void UIPerkMenu::OnPurchaseButton() {
  if (selectID < 0 || selectID >= static_cast<int>(perkItemList.size())) return;
  // The command returns the reason for a refusal, or an empty string on success. After a refusal
  // the highlights stay as they are; after a purchase all buttons are refreshed, not just the
  // selected one.
  const std::string refusal = PlayerCommands::Execute(PlayerCommand::BuyPerk(perkItemList[selectID].perkID));
  if (!refusal.empty()) {
    UIMessage::DisplayMessage(refusal);
    return;
  }
  UpdatePerkItemList();
}

void UIPerkMenu::OnCloseButton() { UIMainControl::ClosePerkMenu(); }

void UIPerkMenu::OnEnable() {
  // The UI root switches the menu on to open it: it shows the perks as they stand now and fades in. The buttons
  // are built at start, once the level's perks are loaded.
  if (built_) UpdatePerkItemList();
  isOn_ = true;
  canvasGroup->alpha = 0;
  UI_CanvasFade::FadeIn(canvasGroup.get(), 0.25f);
}

void UIPerkMenu::OnDisable() { isOn_ = false; }

void UIPerkMenu::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UIPerkMenu::Update() {
  if (IsOn() && engine::Input::GetKeyDown(engine::Key::Escape)) UIMainControl::ClosePerkMenu();
}

bool UIPerkMenu::IsOn() { return instance && instance->isOn_; }

// Show and Hide only switch the game object; the fade and isOn_ follow in OnEnable and OnDisable.
// Without a menu in the level both do nothing.
void UIPerkMenu::Show() {
  if (UIPerkMenu* menu = instance.get()) menu->gameObject()->SetActive(true);
}

void UIPerkMenu::Hide() {
  if (UIPerkMenu* menu = instance.get()) menu->gameObject()->SetActive(false);
}

void UIPerkMenu::DisableCloseButton() {
  if (UIPerkMenu* menu = instance.get())
    if (engine::GameObject* close = menu->butCloseObj.get()) close->SetActive(false);
}

void UIPerkMenu::Reflect(engine::Fields& f) {
  f("manuallySetupItem", manuallySetupItem)("perkButtonObj", perkButtonObj)("perkButtons", perkButtons);
  f("rscItemObj", rscItemObj)("butPurchaseObj", butPurchaseObj)("butCloseObj", butCloseObj);
  f("layoutGroup", layoutGroup);
}

}  // namespace Vantor
