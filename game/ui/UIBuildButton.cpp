/*
 * Offers the buildable towers as buttons, either as a permanent bar to drag from or as a menu that
 * Show opens for one platform, laid out in a row or as a pie. Show stores the platform's
 * BuildInfo, filters the buttons by it and reveals the menu; OnTowerButton turns a tap into a
 * build and hides the menu again. Hovering shows a tooltip and a sample tower. buildInfo links
 * these steps: placement, preview and IsOn depend on it, and a successful build clears it.
 */
#include "game/ui/UIBuildButton.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Rsc.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/Languages.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"

namespace Vantor {

namespace {

bool InMaori() { return Languages::SelectedLanguage() == Languages::Language::Maori; }

// Ties clicks to usability, so a group made invisible and unusable together no longer catches the
// pointer. A null group is ignored.
void SetGroup(engine::CanvasGroup* group, float alpha, bool usable) {
  if (!group) return;
  group->alpha = alpha;
  group->interactable = usable;
  group->blocksRaycasts = usable;
}

// Adds the group when the object has none, so callers can dereference the result and later calls
// find the same component.
engine::CanvasGroup* GroupOf(engine::GameObject& object) {
  engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
  return group ? group : object.AddComponent<engine::CanvasGroup>();
}

}  // namespace

void UIBuildButton::Awake() {
  instance = this;
  // Fetched in Awake because SetShown, which Start may call, and the fade in Update both work
  // through this reference.
  canvasGroup_ = GroupOf(*gameObject());
  if (engine::GameObject* tooltip = tooltipObj.get()) SetGroup(GroupOf(*tooltip), 0, false);
}

void UIBuildButton::Start() {
  if (!BuildManager::instance) engine::Log::Debug("NO BUILD MANAGER");
  buttonList.clear();
  const std::vector<engine::Ref<UnitTower>> towers = BuildManager::GetTowerList();
  for (size_t i = 0; i < towers.size(); ++i)
    if (UnitTower* tower = towers[i].get()) AddButton(*tower, static_cast<int>(i));
  // With no towers the layout's template button would otherwise stay visible as an empty entry.
  if (engine::GameObject* first = buttonObj.get(); first && towers.empty()) first->SetActive(false);

  if (engine::GameObject* bg = bgImage.get()) engine::Interface::MoveOutOfView(*bg);
  const bool dragNDrop = BuildManager::UseDragNDrop();
  // The drag bar stays on screen; the menu waits out of view until Show.
  if (!dragNDrop) SetShown(false);
  // PlacePie sets the button positions itself, so automatic layout is switched off for the pie
  // menu and stays on for the bar and the plain menu.
  if (engine::LayoutGroup* layout = layoutGroup.get()) layout->SetEnabled(dragNDrop || !UIMainControl::UsePieMenu());
  if (!dragNDrop && UIMainControl::UsePieMenu()) {
    if (engine::GameObject* tooltip = tooltipObj.get())
      tooltip->transform().SetLocalPosition(tooltip->transform().localPosition() + engine::Vec3{0, -60, 0});
    // Must come after the AddButton loop, since it anchors the buttons already in buttonList.
    AnchorForPie();
  }

  tooltipRscItemList.clear();
  if (engine::GameObject* first = tooltipRscItemObj.get()) {
    const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
    for (size_t i = 0; i < resources.size(); ++i) {
      UIObject item = i == 0 ? UIObject(first) : UIObject::Clone(*first, "Rsc" + std::to_string(i + 1));
      item.SetIcon(resources[i].icon.empty() ? kDefaultResourceIcon : resources[i].icon);
      tooltipRscItemList.push_back(item);
    }
  }
  if (engine::GameObject* cancel = butCancelObj.get()) {
    // With dragging, the cancel button stays active and is shown or hidden through its group by
    // OnDragNDrop; otherwise it is not used and is deactivated.
    if (dragNDrop) {
      GroupOf(*cancel);
      OnDragNDrop(false);
    } else {
      cancel->SetActive(false);
    }
  }
  if (engine::GameObject* tooltip = tooltipObj.get()) tooltip->SetActive(false);
}

void UIBuildButton::AddButton(UnitTower& tower, int index) {
  engine::GameObject* first = buttonObj.get();
  if (!first) return;
  UIButton button = index == 0 ? UIButton(first) : UIButton::Clone(*first, "BuildButton" + std::to_string(index + 1));
  button.SetIcon(tower.iconSprite);
  UIButton::SetPartActive(button.imgHighlight, false);
  if (engine::Text* cost = button.labelCost.get()) {
    // The price is read from the manager's sample tower when there is one, else from the tower
    // passed in. The button shows the first resource's cost alone; the tooltip lists the others.
    const UnitTower* sample = BuildManager::GetSampleTower(index);
    const std::vector<int> price = (sample ? *sample : tower).GetCost(0);
    cost->SetText(price.empty() ? "" : std::to_string(price.front()));
  }
  auto down = [this](engine::GameObject* obj, int pointerID) { OnTowerButton(obj, pointerID); };
  // Touch mode has no hover, so the first tap in OnTowerButton does the work of OnHoverButton.
  if (UIMainControl::InTouchMode())
    button.SetCallback(nullptr, nullptr, down, nullptr);
  else
    button.SetCallback([this](engine::GameObject* obj) { OnHoverButton(obj); },
                       [this](engine::GameObject* obj) { OnExitButton(obj); }, down, nullptr);
  buttonList.push_back(button);
}

void UIBuildButton::OnEnable() {
  Vantor::onNewBuildableTowerE.Subscribe(this, &UIBuildButton::OnNewBuildableTower);
  Vantor::onDragNDropE.Subscribe(this, &UIBuildButton::OnDragNDrop);
}

void UIBuildButton::OnDisable() { Vantor::UnsubscribeAll(*this); }

void UIBuildButton::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UIBuildButton::Reflect(engine::Fields& f) {
  f("layoutGroup", layoutGroup)("buttonObj", buttonObj)("bgImage", bgImage)("butCancelObj", butCancelObj);
  f("tooltipObj", tooltipObj)("lbTooltipName", lbTooltipName)("lbTooltipDesp", lbTooltipDesp);
  f("tooltipRscItemObj", tooltipRscItemObj);
}

void UIBuildButton::Update() {
  // Fades count real time: the menu also opens while the game is paused.
  if (engine::CanvasGroup* group = canvasGroup_.get(); group && group->alpha != targetAlpha_) {
    const float step = engine::Time::unscaledDeltaTime() / kFadeDuration;
    // The min and max make the last step land exactly on targetAlpha_, which the inequality test
    // above needs for the fade to end.
    group->alpha = group->alpha < targetAlpha_ ? std::min(targetAlpha_, group->alpha + step)
                                               : std::max(targetAlpha_, group->alpha - step);
  }
  // Placed anew each frame while a platform is chosen, so the pie stays over it when the camera
  // moves or zooms.
  if (!BuildManager::UseDragNDrop() && UIMainControl::UsePieMenu() && buildInfo) PlacePie();
}

void UIBuildButton::SetShown(bool shown) {
  targetAlpha_ = shown ? 1.0f : 0.0f;
  if (engine::CanvasGroup* group = canvasGroup_.get()) {
    group->interactable = shown;
    group->blocksRaycasts = shown;
    // Hiding takes effect at once; showing leaves alpha to rise in Update.
    if (!shown) group->alpha = 0;
  }
  if (shown)
    transform().SetLocalPosition({0, 0, 0});
  else
    engine::Interface::MoveOutOfView(*gameObject());
}

void UIBuildButton::Show(const BuildInfo& bInfo) {
  UIBuildButton* menu = instance.get();
  if (!menu) return;
  // Removes the highlight, tooltip and sample tower of an earlier platform before the new one is
  // stored.
  menu->ClearTouchModeButton();
  menu->buildInfo = bInfo;
  // Has to follow the assignment above, because it filters by buildInfo, and precede the check
  // below, which reads its result.
  menu->UpdateActiveBuildButtonList();
  if (bInfo.status == _TileStatus::NoPlatform || menu->activeButtonList.empty()) {
    Hide();
    return;
  }
  menu->SetShown(true);
  // Placed at once, so the menu does not wait for the next Update to reach its platform.
  if (UIMainControl::UsePieMenu()) menu->PlacePie();
}

void UIBuildButton::Hide() {
  UIBuildButton* menu = instance.get();
  if (!menu) return;
  if (UIMainControl::InTouchMode()) menu->ClearTouchModeButton();
  menu->HideTooltip();
  menu->SetShown(false);
}

bool UIBuildButton::IsOn() {
  const UIBuildButton* menu = instance.get();
  // Tests the target and not the current alpha, so the menu counts as open from the moment Show
  // reveals it, while still fading in.
  return menu && menu->buildInfo && menu->targetAlpha_ > 0;
}

// Tower IDs are used as positions in buttonList, and those out of range are dropped: with 5
// buttons, {1, 4, 7} becomes {1, 4}. Without buildInfo the active list is empty and each button is
// switched off.
void UIBuildButton::UpdateActiveBuildButtonList() {
  activeButtonList.clear();
  if (buildInfo)
    for (int id : buildInfo->availableTowerIDList)
      if (id >= 0 && id < static_cast<int>(buttonList.size())) activeButtonList.push_back(id);
  for (size_t i = 0; i < buttonList.size(); ++i)
    buttonList[i].SetActive(std::find(activeButtonList.begin(), activeButtonList.end(), static_cast<int>(i)) !=
                            activeButtonList.end());
}

int UIBuildButton::GetButtonID(const engine::GameObject* butObj) const {
  for (size_t i = 0; i < buttonList.size(); ++i)
    if (buttonList[i].element() == butObj) return static_cast<int>(i);
  return 0;
}

void UIBuildButton::OnTowerButton(engine::GameObject* butObj, int pointerID) {
  const int id = GetButtonID(butObj);
  const bool dragNDrop = BuildManager::UseDragNDrop();
  // In touch mode a first tap highlights the button and previews the tower, and a second tap on
  // the same button builds it. Tapping a different button moves the highlight and starts over.
  if (UIMainControl::InTouchMode() && !dragNDrop) {
    if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size()))
      UIButton::SetPartActive(buttonList[static_cast<size_t>(currentButtonID)].imgHighlight, false);
    if (currentButtonID != id) {
      currentButtonID = id;
      UIButton::SetPartActive(buttonList[static_cast<size_t>(id)].imgHighlight, true);
      OnHoverButton(butObj);
      return;
    }
    // The selection, tooltip and sample tower are cleared before the build is attempted.
    ClearTouchModeButton();
  }
  std::string error;
  if (dragNDrop) {
    // The drag only lifts a sample; the drop is the manager's.
    error = BuildManager::BuildTower(id, nullptr, pointerID);
  } else {
    // Without a chosen platform the command receives -1 as its build point.
    const int point = buildInfo ? BuildManager::GetPlatformIndex(buildInfo->platform.get()) : -1;
    error = PlayerCommands::Execute(PlayerCommand::BuildAt(id, point));
  }
  // On failure buildInfo is kept and the menu stays open, so the player can choose another tower
  // for the same platform.
  if (!error.empty()) {
    UIMessage::DisplayMessage(error);
    return;
  }
  // From here on Update stops placing the pie and IsOn returns false.
  buildInfo.reset();
  if (!dragNDrop) Hide();
}

void UIBuildButton::OnHoverButton(engine::GameObject* butObj) {
  const int id = GetButtonID(butObj);
  if (const UnitTower* sample = BuildManager::GetSampleTower(id)) ShowTooltip(*sample);
  // The preview stands on the chosen platform, so it needs buildInfo; when dragging, hovering
  // shows the tooltip alone.
  if (!BuildManager::UseDragNDrop() && buildInfo) BuildManager::ShowSampleTower(id, &*buildInfo);
}

void UIBuildButton::OnExitButton(engine::GameObject*) {
  HideTooltip();
  if (!BuildManager::UseDragNDrop()) BuildManager::ClearSampleTower();
}

void UIBuildButton::OnCancelBuildButton() { BuildManager::ExitDragNDrop(); }

void UIBuildButton::ClearTouchModeButton() {
  if (currentButtonID >= 0 && currentButtonID < static_cast<int>(buttonList.size()))
    UIButton::SetPartActive(buttonList[static_cast<size_t>(currentButtonID)].imgHighlight, false);
  currentButtonID = -1;
  // OnExitButton ignores its argument, so null is fine; it hides the tooltip and, outside drag
  // mode, clears the sample tower.
  OnExitButton(nullptr);
}

void UIBuildButton::ShowTooltip(const UnitTower& tower) {
  const bool maori = InMaori() && !tower.nameMaori.empty();
  if (engine::Text* name = lbTooltipName.get()) name->SetText(maori ? tower.nameMaori : tower.unitName);
  // The name and the description fall back separately, so a tower with just one of the two
  // translated shows mixed languages.
  if (engine::Text* desp = lbTooltipDesp.get())
    desp->SetText(InMaori() && !tower.despMaori.empty() ? tower.despMaori : tower.GetDespGeneral());
  const std::vector<int> cost = tower.GetCost(0);
  // Resources beyond the end of the cost list read "0": a cost of {50} with three resources shows
  // 50, 0, 0.
  for (size_t i = 0; i < tooltipRscItemList.size(); ++i)
    tooltipRscItemList[i].SetLabel(i < cost.size() ? std::to_string(cost[i]) : "0");
  if (engine::GameObject* tooltip = tooltipObj.get()) {
    tooltip->SetActive(true);
    // Visible but not blocking the pointer; a tooltip that caught it could end the hover that
    // opened it.
    SetGroup(GroupOf(*tooltip), 1, false);
  }
}

void UIBuildButton::HideTooltip() {
  if (engine::GameObject* tooltip = tooltipObj.get()) {
    SetGroup(GroupOf(*tooltip), 0, false);
    tooltip->SetActive(false);
  }
}

void UIBuildButton::OnNewBuildableTower(UnitTower* tower) {
  if (!tower) return;
  AddButton(*tower, static_cast<int>(buttonList.size()));
  // The added button may be a new clone, so the cancel button is moved behind it to stay last in
  // the order.
  if (engine::GameObject* cancel = butCancelObj.get()) cancel->transform().SetAsLastSibling();
}

void UIBuildButton::OnDragNDrop(bool flag) {
  if (!BuildManager::UseDragNDrop()) return;
  if (engine::GameObject* cancel = butCancelObj.get()) SetGroup(GroupOf(*cancel), flag ? 1.0f : 0.0f, flag);
}

void UIBuildButton::AnchorForPie() {
  // Pie positions are interface units from the screen's bottom-left corner: the bar and the buttons are anchored
  // there instead of where the layout anchors them.
  auto anchorAtCorner = [](engine::GameObject* object, engine::Vec2 pivot) {
    // A null object or one without a RectTransform is skipped.
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = pivot;
  };
  if (engine::LayoutGroup* layout = layoutGroup.get()) {
    anchorAtCorner(layout->gameObject(), {0, 0});
    layout->transform().SetLocalPosition({0, 0, 0});
  }
  anchorAtCorner(bgImage.get(), {0.5f, 0.5f});
  for (const UIButton& button : buttonList) anchorAtCorner(button.element(), {0.5f, 0.5f});
}

void UIBuildButton::PlacePie() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !buildInfo) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(buildInfo->position);
  const float scale = UIMainControl::GetScaleFactor();
  // Scales screen pixels to interface units and lifts the centre by 15: at a scale of 0.5, pixel
  // (800, 400) becomes (400, 215).
  const engine::Vec3 center{screen.x * scale, screen.y * scale + 15, 0};
  const std::vector<engine::Vec3> positions = GetPieMenuPos(static_cast<int>(activeButtonList.size()), center, 70, 0);
  if (engine::GameObject* bg = bgImage.get()) bg->transform().SetLocalPosition(center);
  for (size_t i = 0; i < activeButtonList.size(); ++i) {
    const UIButton& button = buttonList[static_cast<size_t>(activeButtonList[i])];
    button.SetLocalPosition(i < positions.size() ? positions[i] : engine::Vec3{0, 9999, 0});
  }
}

std::vector<engine::Vec3> UIBuildButton::GetPieMenuPos(int num, const engine::Vec3& screenPos, float cutoff,
                                                       float size) {
  std::vector<engine::Vec3> positions;
  if (num <= 0) return positions;
  if (num == 1) return {screenPos};
  // Two buttons sit side by side, 50 units either way of the centre; cutoff and size play no part.
  if (num == 2) return {screenPos + engine::Vec3{50, 10, 0}, screenPos + engine::Vec3{-50, 10, 0}};
  // A positive size leaves a gap of that many degrees centred at the bottom, with a button on each
  // edge and so one interval fewer: 4 buttons and a gap of 60 give 30, 130, 230 and 330 degrees.
  // Without a gap the circle closes, and dividing by num keeps the last button off the first.
  const int k = size > 0 ? 1 : 0;
  const float step = (360 - size) / static_cast<float>(num - k);
  // The radius grows with the number of buttons to keep them apart: 3 buttons at cutoff 70 give
  // 73.5, placing them at about (0, -73.5), (63.7, 36.8) and (-63.7, 36.8) from the centre.
  const float radius = static_cast<float>(num) * 0.35f * cutoff;
  for (int i = 0; i < num; ++i) {
    const float degrees = size / 2 + step * static_cast<float>(i);
    const float radians = degrees * engine::Mathf::Deg2Rad;
    // Straight below the centre, turned counter-clockwise on the screen.
    positions.push_back(screenPos + engine::Vec3{radius * std::sin(radians), -radius * std::cos(radians), 0});
  }
  return positions;
}

}  // namespace Vantor
