/*
 * Runs the panel of the selected tower: it shows what the tower offers and turns button presses
 * into player commands. Show stores currentTower and starts ShowRoutine, which waits for
 * construction to end, fills the panel and fades it in; LateUpdate then keeps it over the tower.
 * Hide clears the tower, makes the panel invisible at once and moves it off screen after a delay.
 * The game object is not deactivated for this, and hideSerial_ keeps a late hide from undoing a
 * newer show. The static calls work through instance and do nothing without a view.
 */
#include "game/ui/UITowerView.hpp"

#include <string>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Rsc.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/Languages.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"
#include "game/ui/UI_ButtonSell.hpp"
#include "game/ui/UI_UpgradeButton.hpp"

namespace Vantor {

namespace {

// Hides a button through its CanvasGroup and leaves the object active. A button without a group
// gets one on first use; all three values must change together, or an invisible button would still
// take clicks.
void SetButtonShown(engine::GameObject* button, bool shown) {
  if (!button) return;
  engine::CanvasGroup* group = button->GetComponent<engine::CanvasGroup>();
  if (!group) group = button->AddComponent<engine::CanvasGroup>();
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

// The level point under a screen point: where the view ray meets the ground.
engine::Vec3 GroundPoint(const engine::Vec3& cursorPos) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {0, 0, 0};
  const engine::Ray ray = camera->ScreenPointToRay({cursorPos.x, cursorPos.y});
  // A ray almost parallel to the ground would divide by a value near zero, so its origin is
  // returned instead.
  if (std::abs(ray.direction.y) < 1e-6f) return ray.origin;
  // The ground is the plane y = 0. From a height of 10 with direction y of -0.5, the distance is
  // -10 / -0.5 = 20 along the ray.
  return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

// The rally command comes with the barracks' fielded defenders; until it does, the tap ends the mode and says so.
std::string IssueRallyCommand(const UnitTower& tower, const engine::Vec3& ground) {
  engine::Log::Debug("UITowerView: rally point of tower {} at ({}, {}) waits for the rally command", tower.instanceID,
                    ground.x, ground.z);
  return "";
}

}  // namespace

void UITowerView::Awake() {
  instance = this;
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  canvasGroup_ = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
  // Starts out hidden, off screen and deaf to clicks, until the first Show.
  SetShown(false);
}

void UITowerView::Start() {
  rscItemList.clear();
  if (engine::GameObject* first = rscItemObj.get()) {
    const std::vector<Rsc>& resources = ResourceManager::GetResourceList();
    for (size_t i = 0; i < resources.size(); ++i) {
      // The layout's item serves the first resource and is the model for the rest, named Rsc2,
      // Rsc3 and so on.
      UIObject item = i == 0 ? UIObject(first) : UIObject::Clone(*first, "Rsc" + std::to_string(i + 1));
      item.SetIcon(resources[i].icon.empty() ? kDefaultResourceIcon : resources[i].icon);
      item.SetLabel(std::to_string(resources[i].value));
      rscItemList.push_back(item);
    }
  }
  if (engine::GameObject* panel = rscPanelObj.get()) panel->SetActive(false);
}

void UITowerView::OnEnable() {
  // Sold and destroyed towers share one handler, so the panel never stays open on a tower that
  // either event reports gone. OnDisable drops both subscriptions.
  Vantor::onTowerDestroyedE.Subscribe(this, &UITowerView::OnRemoveTower);
  Vantor::onTowerSoldE.Subscribe(this, &UITowerView::OnRemoveTower);
  using Call = engine::UIActionCall;
  engine::UIActions::Register("UITowerView.OnUpgradeButton", *this,
                              [this](const Call& call) { OnUpgradeButton(call.ArgumentInt(0)); });
  engine::UIActions::Register("UITowerView.OnSellButton", *this, [this](const Call&) { OnSellButton(); });
  engine::UIActions::Register("UITowerView.OnRallyButton", *this, [this](const Call&) { OnRallyButton(); });
  engine::UIActions::Register("UITowerView.OnDirectionSlider", *this, [this](const Call&) { OnDirectionSlider(); });
  engine::UIActions::Register("UITowerView.OnTargetPriorityButton", *this,
                              [this](const Call&) { OnTargetPriorityButton(); });
}

void UITowerView::OnDisable() { Vantor::UnsubscribeAll(*this); }

void UITowerView::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UITowerView::Reflect(engine::Fields& f) {
  f("towerPanelObj", towerPanelObj)("upgradeButton1", upgradeButton1)("upgradeButton2", upgradeButton2);
  f("sellButton", sellButton)("butUpgradeObj1", butUpgradeObj1)("butUpgradeObj2", butUpgradeObj2);
  f("butSellObj", butSellObj)("butFPSObj", butFPSObj)("butRallyObj", butRallyObj);
  f("upgradePosition1", upgradePosition1)("upgradePosition2", upgradePosition2);
  f("directionControlObj", directionControlObj)("sliderDrection", sliderDrection);
  f("lbTargetPriority", lbTargetPriority)("targetPriorityObj", targetPriorityObj);
  f("rscPanelObj", rscPanelObj)("rscItemObj", rscItemObj);
}

// False while the panel still waits for a tower under construction, although currentTower is
// already set by then.
bool UITowerView::IsOn() {
  const UITowerView* view = instance.get();
  return view && view->currentTower.get() && !view->waiting_;
}

bool UITowerView::IsSettingRallyPoint() {
  const UITowerView* view = instance.get();
  return view && view->settingRallyPoint && view->currentTower.get();
}

void UITowerView::Show(UnitTower* tower) {
  UITowerView* view = instance.get();
  // Showing the tower that is already current changes nothing, so a repeated selection does not
  // restart the fade.
  if (!view || !tower || view->currentTower.get() == tower) return;
  // Read before currentTower changes. Going from one shown tower to another swaps the contents
  // without a fade; coming from no tower, or from one still being waited for, fades in.
  const bool fadeIn = !view->currentTower.get() || view->waiting_;
  view->currentTower = tower;
  view->settingRallyPoint = false;
  view->StartCoroutine(view->ShowRoutine(fadeIn));
}

engine::Routine UITowerView::ShowRoutine(bool fadeIn) {
  ++hideSerial_;  // a hide still pending must not move the panel away again
  waiting_ = true;
  while (currentTower.get() && currentTower->IsInConstruction()) co_await engine::NextFrame{};
  waiting_ = false;
  // The wait also ends when the tower is gone or Hide has cleared it, and then there is nothing to
  // show.
  if (!currentTower.get()) co_return;
  UpdateDisplay();
  // SetShown(true) leaves alpha alone: after a hide it is still 0 for the fade to raise, and on a
  // switch between towers the panel stays visible.
  SetShown(true);
  if (!fadeIn) co_return;
  engine::CanvasGroup* group = canvasGroup_.get();
  if (!group) co_return;
  // Unscaled time lets the fade of 0.25 seconds run while the game is paused. A Hide during the
  // fade clears currentTower, which ends the loop and skips the final alpha of 1, so the panel
  // stays invisible.
  for (float t = 0; t < 1 && canvasGroup_.get() && currentTower.get(); t += engine::Time::unscaledDeltaTime() / 0.25f) {
    canvasGroup_->alpha = t;
    co_await engine::NextFrame{};
  }
  if (canvasGroup_.get() && currentTower.get()) canvasGroup_->alpha = 1;
}

void UITowerView::Hide() {
  UITowerView* view = instance.get();
  if (!view || !view->gameObject()->activeInHierarchy()) return;
  // Remembered before the state is cleared. A second Hide finds neither a tower nor a wait and
  // stops before deselecting again.
  const bool wasShown = view->currentTower.get() != nullptr || view->waiting_;
  view->currentTower.reset();
  view->waiting_ = false;
  if (view->settingRallyPoint) IndicatorControl::HideTowerRallyRangeIndicator();
  view->settingRallyPoint = false;
  if (!wasShown) return;
  // The state is already cleared here, so a Hide called in response to the deselection would
  // return early.
  GameControl::SelectTower(nullptr);
  if (engine::CanvasGroup* group = view->canvasGroup_.get()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  // Each hide takes a new serial. If this one is 5 and a Show raises the counter to 6 during the
  // delay, HideRoutine finds 5 != 6 and leaves the panel where it is.
  view->StartCoroutine(view->HideRoutine(++view->hideSerial_));
}

engine::Routine UITowerView::HideRoutine(int serial) {
  co_await engine::WaitForSeconds{kHideDelay};
  if (serial == hideSerial_) SetShown(false);
}

// Hiding sets alpha to 0 and moves the whole view to y = 9999; showing brings it back to the
// origin but keeps the current alpha, which belongs to the fade.
void UITowerView::SetShown(bool shown) {
  if (engine::CanvasGroup* group = canvasGroup_.get()) {
    group->alpha = shown ? group->alpha : 0;
    group->interactable = shown;
    group->blocksRaycasts = shown;
  }
  if (shown)
    transform().SetLocalPosition({0, 0, 0});
  else
    transform().SetLocalPosition({0, 9999, 0});
}

void UITowerView::LateUpdate() {
  UnitTower* tower = currentTower.get();
  engine::GameObject* panel = towerPanelObj.get();
  const engine::Camera* camera = engine::Camera::main();
  if (!tower || !panel || !camera || waiting_) return;
  // The tower's centre object is preferred; a tower without one is followed by its own position.
  const engine::GameObject* center = tower->centerPosition.get();
  const engine::Vec3 world = center ? center->transform().position() : tower->transform().position();
  const engine::Vec3 screen = camera->WorldToScreenPoint(world);
  // Screen pixels are multiplied by UIMainControl's factor to get the panel's local position.
  const float scale = UIMainControl::GetScaleFactor();
  panel->transform().SetLocalPosition({screen.x * scale, screen.y * scale, 0});
}

void UITowerView::UpdateDisplay() {
  UnitTower* tower = currentTower.get();
  if (!tower) return;
  // The answer selects the upgrade buttons: 1 shows the first, 2 the second, 3 both, and other
  // values neither. Both are hidden first, so nothing is left over from the previous tower.
  const int ready = tower->ReadyToBeUpgrade();
  SetButtonShown(butUpgradeObj1.get(), false);
  SetButtonShown(butUpgradeObj2.get(), false);
  auto assign = [&](const engine::Ref<UI_UpgradeButton>& button, engine::GameObject* obj, size_t next) {
    SetButtonShown(obj, true);
    const UnitTower* nextTower =
        next < tower->nextLevelTowerList.size() ? tower->nextLevelTowerList[next].get() : nullptr;
    // The list holds one amount per resource, but the button shows only the first, or 0 for an
    // empty list. If there is no next tower at that index, the current tower's icon is used.
    const std::vector<int> cost = tower->GetCost(static_cast<int>(next));
    if (UI_UpgradeButton* b = button.get())
      b->AssignButtonDetails(nextTower ? nextTower->iconSprite : tower->iconSprite, cost.empty() ? 0 : cost.front());
  };
  if (ready == 1 || ready == 3) assign(upgradeButton1, butUpgradeObj1.get(), 0);
  if (ready == 2 || ready == 3) assign(upgradeButton2, butUpgradeObj2.get(), 1);
  // The first button has two places: the second anchor when both upgrades are offered, the first
  // anchor otherwise.
  PlaceUpgradeButton(butUpgradeObj1.get(), ready == 3 ? upgradePosition2.get() : upgradePosition1.get());

  if (engine::GameObject* sell = butSellObj.get()) {
    sell->SetActive(tower->canBeSold);
    const std::vector<int> value = tower->GetValue();
    if (UI_ButtonSell* b = sellButton.get(); b && tower->canBeSold) b->AssignButtonDetails(value.empty() ? 0 : value[0]);
  }
  // The rally button appears only for towers with a _unitController, the same object OnRallyButton
  // needs.
  if (engine::GameObject* rally = butRallyObj.get()) rally->SetActive(tower->_unitController.get() != nullptr);
  if (engine::GameObject* direction = directionControlObj.get()) {
    direction->SetActive(tower->directionalTargeting);
    // Set without notification; otherwise filling the panel would fire the slider's action and
    // send a scan angle command back to the tower.
    if (engine::Slider* slider = sliderDrection.get()) slider->SetValueWithoutNotify(tower->dirScanAngle);
  }
  if (engine::Text* label = lbTargetPriority.get())
    label->SetText(TargetPriorityName(static_cast<int>(tower->targetPriority)));
}

void UITowerView::PlaceUpgradeButton(engine::GameObject* button, engine::GameObject* anchor) {
  if (!button || !anchor) return;
  button->transform().SetLocalPosition(anchor->transform().localPosition());
}

void UITowerView::UpdateResourcePanel(const std::vector<int>& costList) {
  // The labels follow the resource items, not the list: with three items and costs of {50, 20}
  // they read 50, 20 and 0, and surplus costs are ignored.
  for (size_t i = 0; i < rscItemList.size(); ++i)
    rscItemList[i].SetLabel(std::to_string(i < costList.size() ? costList[i] : 0));
}

void UITowerView::OnUpgradeButton(int index) {
  UnitTower* tower = currentTower.get();
  if (!tower) return;
  // The tower is named by its instanceID, and index tells which of its upgrades was pressed. A
  // non-empty result is the reason for a refusal and goes to the message line.
  const std::string error = PlayerCommands::Execute(PlayerCommand::Upgrade(tower->instanceID, index));
  if (!error.empty()) UIMessage::DisplayMessage(error);
}

void UITowerView::OnSellButton() {
  UnitTower* tower = currentTower.get();
  if (tower && tower->canBeSold) {
    const std::string error = PlayerCommands::Execute(PlayerCommand::Sell(tower->instanceID));
    if (!error.empty()) UIMessage::DisplayMessage(error);
  }
  // The panel closes whether or not the sale went through. If the sale has already closed it
  // through OnRemoveTower, this call changes nothing.
  Hide();
}

void UITowerView::OnRallyButton() {
  UnitTower* tower = currentTower.get();
  Barracks* barracks = tower ? tower->_unitController.get() : nullptr;
  // A press while the mode is already on is ignored, so the range indicator is shown once.
  if (!barracks || settingRallyPoint) return;
  settingRallyPoint = true;
  IndicatorControl::ShowTowerRallyRangeIndicator(barracks);
}

void UITowerView::SetRallyPointAt(const engine::Vec3& cursorPos) {
  UITowerView* view = instance.get();
  UnitTower* tower = view ? view->currentTower.get() : nullptr;
  if (!tower) return;
  const std::string error = IssueRallyCommand(*tower, GroundPoint(cursorPos));
  if (!error.empty()) UIMessage::DisplayMessage(error);
  FinishSettingRallyPoint();
}

void UITowerView::FinishSettingRallyPoint() {
  UITowerView* view = instance.get();
  if (!view) return;
  // The indicator goes and the flag is cleared before Hide, which would otherwise hide the
  // indicator a second time.
  IndicatorControl::HideTowerRallyRangeIndicator();
  view->settingRallyPoint = false;
  Hide();
}

void UITowerView::OnDirectionSlider() {
  UnitTower* tower = currentTower.get();
  const engine::Slider* slider = sliderDrection.get();
  if (!tower || !slider) return;
  // The cast cuts off the fraction: a slider at 37.9 sends 37.
  PlayerCommands::Execute(PlayerCommand::SetScanAngle(tower->instanceID, static_cast<int>(slider->value())));
}

void UITowerView::OnTargetPriorityButton() {
  UnitTower* tower = currentTower.get();
  if (!tower) return;
  // Steps through the five priorities and wraps round: 3 goes to 4, and 4 goes to (4 + 1) % 5 = 0.
  const int next = (static_cast<int>(tower->targetPriority) + 1) % 5;
  const std::string error = PlayerCommands::Execute(PlayerCommand::SetTargetPriority(tower->instanceID, next));
  if (!error.empty()) UIMessage::DisplayMessage(error);
  // The label is read from the tower again, so after a refusal it still shows the priority in
  // force.
  UpdateDisplay();
}

void UITowerView::OnExitUpgradeButton() {
  if (engine::GameObject* panel = rscPanelObj.get()) panel->SetActive(false);
}

void UITowerView::OnRemoveTower(UnitTower* tower) {
  // The events report other towers too; only the one on display closes the panel.
  if (tower && tower == currentTower.get()) Hide();
}

std::string UITowerView::TargetPriorityName(int priority) {
  // Both tables are indexed by the numeric value of targetPriority, so they must keep the same
  // order and length. A new priority also needs the range check below and the modulus in
  // OnTargetPriorityButton changed.
  static constexpr const char* kEnglish[] = {"Nearest", "Weakest", "Toughest", "First", "Random"};
  static constexpr const char* kMaori[] = {"Tata rawa", "Ngoikore rawa", "Pakari rawa", "Tuatahi", "Matapōkere"};
  if (priority < 0 || priority > 4) return "";
  return Languages::SelectedLanguage() == Languages::Language::Maori ? kMaori[priority] : kEnglish[priority];
}

}  // namespace Vantor
