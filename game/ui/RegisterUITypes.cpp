/*
 * Registers the component classes of the level's interface, from buttons and menus to tutorials
 * and hints, with the engine's component registry. A single function makes one call per class and
 * keeps no state of its own. The overlay and timer components have a separate function,
 * RegisterUIOverlayTypes, so a new class belongs in one of the two lists.
 */
#include "engine/core/GameObject.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/ui/AbilityIndicator.hpp"
#include "game/ui/Allow_Tutorials.hpp"
#include "game/ui/Disable_Abilites.hpp"
#include "game/ui/Disable_BackPack.hpp"
#include "game/ui/Disable_Towers.hpp"
#include "game/ui/Hints.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/ui/LevelViewFit.hpp"
#include "game/ui/PathIndicator.hpp"
#include "game/ui/UIAbilityButton.hpp"
#include "game/ui/UIBuildButton.hpp"
#include "game/ui/UIHUD.hpp"
#include "game/ui/UIItemCallback.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"
#include "game/ui/UITowerView.hpp"
#include "game/ui/UI_ButtonSell.hpp"
#include "game/ui/UI_BackpackClose.hpp"
#include "game/ui/UI_BackpackItem.hpp"
#include "game/ui/UI_BlurredPause.hpp"
#include "game/ui/UI_Tutorial.hpp"
#include "game/ui/UI_TutorialDisplay.hpp"
#include "game/ui/UI_CanvasFade.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIPauseMenu.hpp"
#include "game/ui/UIPerkMenu.hpp"
#include "game/ui/UI_UpgradeButton.hpp"
#include "game/ui/LevelTutorials.hpp"

namespace Vantor {

void RegisterUITypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AbilityIndicator>();
  ComponentRegistry::Register<IndicatorControl>();
  // CameraControl, whose zoom factor this component multiplies into the camera size, is registered
  // in RegisterUIOverlayTypes instead.
  ComponentRegistry::Register<LevelViewFit>();
  ComponentRegistry::Register<PathIndicator>();
  ComponentRegistry::Register<UIAbilityButton>();
  ComponentRegistry::Register<UIBuildButton>();
  ComponentRegistry::Register<UIHUD>();
  ComponentRegistry::Register<UIItemCallback>();
  ComponentRegistry::Register<UIMainControl>();
  ComponentRegistry::Register<UIMessage>();
  ComponentRegistry::Register<UITowerView>();
  ComponentRegistry::Register<UI_ButtonSell>();
  ComponentRegistry::Register<UI_UpgradeButton>();
  ComponentRegistry::Register<UI_CanvasFade>();
  ComponentRegistry::Register<UI_BlurredPause>();
  ComponentRegistry::Register<UIGameOver>();
  ComponentRegistry::Register<UIPauseMenu>();
  ComponentRegistry::Register<UIPerkMenu>();
  ComponentRegistry::Register<UI_BackpackClose>();
  ComponentRegistry::Register<UI_BackpackItem>();
  ComponentRegistry::Register<UI_Tutorial>();
  ComponentRegistry::Register<UI_TutorialDisplay>();
  ComponentRegistry::Register<Hints>();
  // HintToggle has no include named after it; its declaration comes in through one of the headers
  // above.
  ComponentRegistry::Register<HintToggle>();
  ComponentRegistry::Register<Allow_Tutorials>();
  ComponentRegistry::Register<Disable_Towers>();
  // UIAbilityButton asks this class whether a button may be active at the moment it adds the
  // button.
  ComponentRegistry::Register<Disable_Abilites>();
  ComponentRegistry::Register<Disable_BackPack>();
  ComponentRegistry::Register<LevelTutorials>();
}

}  // namespace Vantor
