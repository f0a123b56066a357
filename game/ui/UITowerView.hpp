#pragma once
// The tower panel: opens beside a tapped tower once its construction has ended and follows it on the screen. Up to
// two upgrade buttons (icon and cost of the tower each turns into) on the panel's anchors, a sell button with what
// the sale returns, a rally button for towers that field defenders, the target priority, and a direction slider for
// towers that aim in a set direction. Every action goes through the command layer. Closes when the tower goes.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/ui/UIObject.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Vantor {

class UnitTower;
class UI_UpgradeButton;
class UI_ButtonSell;

class UITowerView : public engine::Component {
  ENGINE_COMPONENT(UITowerView)
  engine::Ref<UnitTower> currentTower;
  /// The part of the panel that follows the tower on the screen.
  engine::Ref<engine::GameObject> towerPanelObj;
  engine::Ref<UI_UpgradeButton> upgradeButton1, upgradeButton2;
  engine::Ref<UI_ButtonSell> sellButton;
  engine::Ref<engine::GameObject> butUpgradeObj1, butUpgradeObj2, butSellObj;
  engine::Ref<engine::GameObject> butFPSObj, butRallyObj;
  /// Where upgrade button 1 sits alone, and where it sits beside button 2.
  engine::Ref<engine::GameObject> upgradePosition1, upgradePosition2;
  engine::Ref<engine::GameObject> directionControlObj;
  engine::Ref<engine::Slider> sliderDrection;
  /// The target priority's label (the priority's name).
  engine::Ref<engine::Text> lbTargetPriority;
  engine::Ref<engine::GameObject> targetPriorityObj;
  engine::Ref<engine::GameObject> rscPanelObj;
  engine::Ref<engine::GameObject> rscItemObj;
  std::vector<UIObject> rscItemList;
  bool settingRallyPoint = false;

  static inline engine::Ref<UITowerView> instance;
  /// Game seconds after Hide before the panel leaves the screen.
  static constexpr float kHideDelay = 0.25f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Reflect(engine::Fields& f) override;

  static UITowerView* GetInstance() { return instance.get(); }
  /// True while the panel shows a live tower.
  static bool IsOn();
  /// Opens (or switches) the panel for `tower`; it appears once the tower's construction has ended.
  static void Show(UnitTower* tower);
  static void Hide();
  static bool IsSettingRallyPoint();
  /// The rally tap: moves the shown barracks' rally point towards the level point under `cursorPos` (pixels).
  static void SetRallyPointAt(const engine::Vec3& cursorPos);
  static void FinishSettingRallyPoint();

  void OnUpgradeButton(int index);
  void OnSellButton();
  void OnRallyButton();
  void OnDirectionSlider();
  void OnTargetPriorityButton();
  void OnExitUpgradeButton();
  void UpdateDisplay();
  void UpdateResourcePanel(const std::vector<int>& costList);
  void OnRemoveTower(UnitTower* tower);

  /// Whether the panel waits for the tower's construction before it appears.
  bool IsWaitingForConstruction() const { return waiting_; }
  /// The target priority's name as the panel shows it, in the current language.
  static std::string TargetPriorityName(int priority);

 private:
  engine::Routine ShowRoutine(bool fadeIn);
  engine::Routine HideRoutine(int serial);
  void SetShown(bool shown);
  void PlaceUpgradeButton(engine::GameObject* button, engine::GameObject* anchor);

  engine::Ref<engine::CanvasGroup> canvasGroup_;
  bool waiting_ = false;
  int hideSerial_ = 0;
};

}  // namespace Vantor
