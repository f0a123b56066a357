#pragma once
// The build menu: one button per buildable tower, shown for a tapped build point as a bar along the bottom of the
// screen or as a pie around the point, with a tooltip (name, description, cost) and the sample tower standing on the
// point while a button is hovered. In touch mode the first tap on a button previews it and the second builds.
// A build goes through the command layer; a refused one leaves the menu open and shows why.
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIObject.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class LayoutGroup;
class Text;
}  // namespace engine

namespace Vantor {

class UnitTower;

class UIBuildButton : public engine::Component {
  ENGINE_COMPONENT(UIBuildButton)
  /// The bar's layout of the buttons (switched off in pie mode).
  engine::Ref<engine::LayoutGroup> layoutGroup;
  /// The first build button, placed in the layout; the others are cloned from it.
  engine::Ref<engine::GameObject> buttonObj;
  engine::Ref<engine::GameObject> bgImage;
  engine::Ref<engine::GameObject> butCancelObj;
  engine::Ref<engine::GameObject> tooltipObj;
  engine::Ref<engine::Text> lbTooltipName;
  engine::Ref<engine::Text> lbTooltipDesp;
  /// The tooltip's first cost item; one per resource is made at start.
  engine::Ref<engine::GameObject> tooltipRscItemObj;

  /// One button per tower of the build manager's list, same index.
  std::vector<UIButton> buttonList;
  /// Indices into buttonList of the buttons shown for the current build point.
  std::vector<int> activeButtonList;
  std::vector<UIObject> tooltipRscItemList;
  /// The build point being served.
  std::optional<BuildInfo> buildInfo;
  /// The highlighted button in touch mode; -1 for none.
  int currentButtonID = -1;

  static inline engine::Ref<UIBuildButton> instance;
  /// Seconds a fade of the menu takes.
  static constexpr float kFadeDuration = 0.25f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

  static UIBuildButton* GetInstance() { return instance.get(); }
  /// Shows the menu for a build point; nothing for NoPlatform (or without a menu).
  static void Show(const BuildInfo& bInfo);
  static void Hide();
  /// Whether the menu is shown for a build point.
  static bool IsOn();

  void OnTowerButton(engine::GameObject* butObj, int pointerID);
  void OnHoverButton(engine::GameObject* butObj);
  void OnExitButton(engine::GameObject* butObj);
  void OnCancelBuildButton();
  void ClearTouchModeButton();
  /// Index in buttonList of the button whose element is `butObj`; 0 when none matches.
  int GetButtonID(const engine::GameObject* butObj) const;
  void ShowTooltip(const UnitTower& tower);
  void HideTooltip();
  void UpdateActiveBuildButtonList();
  /// Where `num` buttons go around `screenPos` (interface units): one at the point; two 50 units left and right and
  /// 10 up; more on a circle of radius num x 0.35 x cutoff, evenly over 360 - size degrees, the first straight below
  /// (turned by size / 2) and the rest counter-clockwise.
  static std::vector<engine::Vec3> GetPieMenuPos(int num, const engine::Vec3& screenPos, float cutoff, float size);

  void OnNewBuildableTower(UnitTower* tower);
  void OnDragNDrop(bool flag);

 private:
  void AddButton(UnitTower& tower, int index);
  void SetShown(bool shown);
  void PlacePie();
  void AnchorForPie();

  engine::Ref<engine::CanvasGroup> canvasGroup_;
  float targetAlpha_ = 0;
};

}  // namespace Vantor
