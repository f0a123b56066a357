/*
 * Registers the level's overlay, timer, wave text and camera control components with the engine's
 * component registry. It keeps no state of its own: each call passes one component class as the
 * template argument, so extending this group takes a new include and a new line.
 */
#include "engine/scene/ComponentRegistry.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/ui/CameraControl.hpp"
#include "game/ui/UIBuildingOverlay.hpp"
#include "game/ui/UILevelOverlays.hpp"
#include "game/ui/UITextOverlay.hpp"
#include "game/ui/UIUnitOverlay.hpp"
#include "game/ui/UIUnitOverlayManager.hpp"
#include "game/ui/UI_Timer.hpp"
#include "game/ui/UI_TimerController.hpp"
#include "game/ui/UI_WaveText.hpp"

namespace Vantor {

void RegisterUIOverlayTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<UIUnitOverlay>();
  ComponentRegistry::Register<UIUnitOverlayManager>();
  ComponentRegistry::Register<UIBuildingOverlay>();
  ComponentRegistry::Register<UITextOverlay>();
  ComponentRegistry::Register<UI_Timer>();
  ComponentRegistry::Register<UI_TimerController>();
  ComponentRegistry::Register<UI_WaveText>();
  ComponentRegistry::Register<CameraControl>();
  ComponentRegistry::Register<UILevelOverlays>();
}

}  // namespace Vantor
