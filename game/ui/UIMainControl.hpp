#pragma once
// The root of the in-level interface: its settings, the tap on the level that selects a tower, a defender or a build
// point, the back key, the pause and the perk menu's pause, and the game-over screen shown a moment after the end.
// One per level scene; its class operations act on `instance` and do nothing (or answer the default) without one.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class CanvasScaler;
class GameObject;
}  // namespace engine

namespace Vantor {

class UnitTower;

class UIMainControl : public engine::Component {
  ENGINE_COMPONENT(UIMainControl)
  bool perkMenuOnly = false;
  /// Build and ability buttons need two taps: the first highlights and previews, the second acts.
  bool touchMode = false;
  bool usePieBuildMenu = false;
  bool enableHPOverlay = true;
  bool enableTextOverlay = true;
  bool alwaysShowNextButton = true;
  /// Carried; nothing reads it.
  bool autoCenterCamera = false;
  /// The interface is never drawn larger than its reference layout (see Start).
  bool limitScale = true;
  std::vector<engine::Ref<engine::CanvasScaler>> scalerList;
  bool enableInput = true;
  /// The pause menu, shown while paused; none to pause without one.
  engine::Ref<engine::GameObject> pauseMenuObj;
  /// The perk menu, shown by OnPerkMenu; none when the level has none.
  engine::Ref<engine::GameObject> perkMenuObj;
  /// The interface's template (canvas, HUD, menus), copied into the level at creation; none for a bare control.
  engine::Ref<engine::GameObject> interfaceTemplate;
  /// The interface made from it, and its "turn your phone" card shown while the screen stands upright.
  engine::Ref<engine::GameObject> interfaceObj;
  engine::Ref<engine::GameObject> portraitCardObj;
  /// Real seconds between the end of the game and its screen.
  float gameOverDelay = 0.1f;
  /// Screen pixels a press on the level may move and still count as a tap when it is let go; beyond it the press
  /// is a drag (a camera pan) and selects nothing.
  float dragThreshold = 10;

  static inline engine::Ref<UIMainControl> instance;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;

  static bool InTouchMode();
  static bool UsePieMenu();
  static bool EnableHPOverlay();
  static bool EnableTextOverlay();
  static bool AlwaysShowNextButton();
  /// Interface units per screen pixel: 1 without a scaler.
  static float GetScaleFactor();
  static void EnableInput();
  static void DisableInput();
  static void TogglePause();
  static void PauseGame();
  static void ResumeGame();
  static void OnPerkMenu();
  static void ClosePerkMenu();
  static void BlurredPause();
  static void BlurredUnPause();
  static bool IsPerkMenuOn();
  /// Deselects the tower; closes the tower panel unless it is setting a rally point.
  static void ClearSelectedTower();
  /// Waits `time` seconds of real time, whatever the time scale.
  static engine::WaitForSecondsRealtime WaitForRealSeconds(float time) { return {time}; }
  /// Whether the game-over screen has been shown.
  static bool IsGameOverShown();

  /// A tap on the level at a screen point (pixels): a tower, else a defender, else a build point. Update calls it
  /// when a press on the level is let go without having moved past dragThreshold.
  void OnCursorDown(const engine::Vec3& cursorPos);
  /// Handler of onGameOverE.
  void OnGameOver(bool won);

 private:
  static void SetBlur(bool on);
  /// The live tower under a screen point: the one a ray hits, else the one standing on the tapped tile.
  UnitTower* TowerAt(const engine::Vec3& cursorPos);
  void MakeInterface();
  /// A perk-menu-only level shows no HUD.
  static void HideHUD();
  void ShowPortraitCard();
  static void SetMenuShown(const engine::Ref<engine::GameObject>& menu, bool shown);
  /// The primary pointer went down on the level this frame: its position (pixels) and id (-1 the mouse), or false.
  static bool PointerWentDown(engine::Vec3& position, int& pointerId);
  /// Follows the press that may become a tap: dropped once it moves past dragThreshold or its pointer goes; on its
  /// release it selects what is under the press.
  void FollowPendingTap();
  engine::Routine ResumeRoutine();
  engine::Routine ClosePerkMenuRoutine();
  engine::Routine GameOverRoutine(bool won);

  bool paused_ = false;
  bool perkMenuOn_ = false;
  bool gameOverShown_ = false;
  bool tapPending_ = false;
  int tapPointer_ = -1;
  engine::Vec3 tapStart_{0, 0, 0};
};

}  // namespace Vantor
