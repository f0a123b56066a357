#pragma once
// The perk menu: one button per perk of the level in a grid, with the selected, bought and not-yet-available
// highlights and the lines between them, the level's resources, a purchase and a close button. The UI root opens
// it (freezing the game) and closes it; in a perk-menu-only level it opens at start without its close button.
// Purchases go through the command layer; a refusal is shown on the message line.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIPerkItem.hpp"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
}  // namespace engine

namespace Vantor {

class UIPerkMenu : public engine::Component {
  ENGINE_COMPONENT(UIPerkMenu)
  /// True: the buttons are placed by hand (perkButtons); false: built from the perk list on perkButtonObj.
  bool manuallySetupItem = false;
  /// The layout's first perk button, and the hand-placed buttons.
  engine::Ref<engine::GameObject> perkButtonObj;
  std::vector<engine::Ref<engine::GameObject>> perkButtons;
  /// The layout's first resource icon.
  engine::Ref<engine::GameObject> rscItemObj;
  engine::Ref<engine::GameObject> butPurchaseObj;
  engine::Ref<engine::GameObject> butCloseObj;
  engine::Ref<engine::GridLayoutGroup> layoutGroup;

  std::vector<UIPerkItem> perkItemList;
  std::vector<UIObject> rscItemList;
  UIButton butPurchase;
  int selectID = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  static inline engine::Ref<UIPerkMenu> instance;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// False when the level has no perk menu.
  static bool IsOn();
  static void Show();
  static void Hide();
  static void DisableCloseButton();

  void OnPerkItem(engine::GameObject* butObj, int pointerID);
  void OnPurchaseButton();
  void OnCloseButton();
  /// Index of the button whose element is `butObj`; 0 when none is.
  int GetButtonID(const engine::GameObject* butObj) const;
  void UpdatePerkItemList();
  void UpdateContentRectSize();

  /// Rows of a grid of `buttons` in `columns` columns.
  static int RowCount(int buttons, int columns);

 private:
  void BuildPerkButtons();
  void BuildResourceItems();
  void Select(int index);
  bool built_ = false;
  bool isOn_ = false;
};

}  // namespace Vantor
