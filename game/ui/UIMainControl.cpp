/*
 * Turns pointer and key input on the level into selections, pauses and menus, with one shared
 * instance that the static operations go through. Awake sets the instance and copies the interface
 * before Start hides the menus, so Start relies on the references MakeInterface fills in. Each
 * frame Update handles the back key, then takes a press from PointerWentDown through
 * FollowPendingTap to OnCursorDown, which shows the tower panel, selects a defender or offers a
 * build point. Resuming, closing the perk menu and the end of the game run as coroutines that wait
 * in real time.
 */
#include "game/ui/UIMainControl.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Text.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/meta/GameOverReturn.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UI.hpp"
#include "game/ui/UIBuildButton.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIHUD.hpp"
#include "game/ui/UIPerkMenu.hpp"
#include "game/ui/UITowerView.hpp"
#include "game/ui/UI_BlurredPause.hpp"

namespace Vantor {

void UIMainControl::Awake() {
  instance = this;
  MakeInterface();
}

void UIMainControl::MakeInterface() {
  const engine::GameObject* source = interfaceTemplate.get();
  engine::World* world = gameObject()->world();
  if (!source || !world) return;
  engine::GameObject* made = world->Instantiate(*source);
  interfaceObj = made;
  // The new interface's scaler goes to the front because GetScaleFactor reads only the first entry
  // of scalerList.
  if (engine::CanvasScaler* scaler = made->GetComponent<engine::CanvasScaler>()) scalerList.insert(scalerList.begin(), scaler);
  // A menu already assigned to the component wins over the child of that name in the copy.
  if (!pauseMenuObj) pauseMenuObj = engine::Interface::FindChild(*made, "PauseMenu");
  if (!perkMenuObj) perkMenuObj = engine::Interface::FindChild(*made, "PerkMenu");
  portraitCardObj = engine::Interface::FindChild(*made, "TurnPhone");
}

void UIMainControl::ShowPortraitCard() {
  engine::GameObject* card = portraitCardObj.get();
  if (!card) return;
  // A square screen does not count as upright. Update calls this each frame, so the card follows a
  // rotation, while SetActive runs only when the state has to change.
  const bool upright = engine::Screen::height() > engine::Screen::width();
  if (card->activeSelf() != upright) card->SetActive(upright);
}

void UIMainControl::Start() {
  if (limitScale) {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    // With a reference width of 1920, a 1280-pixel screen gets ScaleWithScreenSize, while 1920 or
    // 2560 pixels get ConstantPixelSize. The mode is chosen once, here, and is not revisited when
    // the screen changes size later.
    for (const auto& ref : scalerList)
      if (engine::CanvasScaler* scaler = ref.get())
        scaler->uiScaleMode = screenWidth < scaler->referenceResolution.x ? engine::ScaleMode::ScaleWithScreenSize
                                                                          : engine::ScaleMode::ConstantPixelSize;
  }
  SetMenuShown(pauseMenuObj, false);
  SetMenuShown(perkMenuObj, false);
  // This has to come after the two SetMenuShown calls above, or the perk menu that OnPerkMenu
  // opens would be hidden again at once.
  if (perkMenuOnly) {
    HideHUD();
    UIBuildButton::Hide();
    UITowerView::Hide();
    OnPerkMenu();
    UIPerkMenu::DisableCloseButton();
  }
}

void UIMainControl::HideHUD() {
  // The HUD sits on the interface's root: its elements go, the rest of the interface stays.
  UIHUD* hud = UIHUD::instance.get();
  if (!hud) return;
  const engine::Text* life = hud->txtLife.get();
  // The bar is found as the parent of the life text, so moving that text in the layout changes
  // what gets hidden.
  engine::Transform* bar = life ? life->transform().parent() : nullptr;
  if (bar) bar->gameObject()->SetActive(false);
  for (const auto& button : {hud->butSpawnObj, hud->butFFObj, hud->butPerkMenuObj, hud->butMenuObj})
    if (engine::GameObject* object = button.get()) object->SetActive(false);
}

void UIMainControl::OnEnable() { Vantor::onGameOverE.Subscribe(this, &UIMainControl::OnGameOver); }
void UIMainControl::OnDisable() { Vantor::UnsubscribeAll(*this); }

void UIMainControl::OnDestroy() {
  // Another control may have put itself into instance in its own Awake; only the current holder
  // may clear it.
  if (instance.get() == this) instance.reset();
}

// interfaceObj and portraitCardObj are left out because MakeInterface fills them in when the level
// runs.
void UIMainControl::Reflect(engine::Fields& f) {
  f("perkMenuOnly", perkMenuOnly)("touchMode", touchMode)("usePieBuildMenu", usePieBuildMenu);
  f("enableHPOverlay", enableHPOverlay)("enableTextOverlay", enableTextOverlay);
  f("alwaysShowNextButton", alwaysShowNextButton)("autoCenterCamera", autoCenterCamera)("limitScale", limitScale);
  f("scalerList", scalerList)("enableInput", enableInput)("pauseMenuObj", pauseMenuObj)("perkMenuObj", perkMenuObj);
  f("gameOverDelay", gameOverDelay)("interfaceTemplate", interfaceTemplate)("dragThreshold", dragThreshold);
}

void UIMainControl::Update() {
  ShowPortraitCard();
  // The key is read before the enableInput test below, so it still works while taps on the level
  // are switched off.
  if (engine::Input::GetKeyDown(engine::Key::Escape)) {
    // While a build drag is in progress the key neither closes nor pauses anything, and the rest
    // of this frame's input handling is skipped.
    if (BuildManager::UseDragNDrop() && BuildManager::InDragNDrop()) return;
    // The back key closes what is open first: the tower panel closes, a target selection and the perk menu take it
    // themselves; only then does it pause.
    if (UITowerView::IsOn())
      UITowerView::Hide();
    else if (!AbilityManager::IsSelectingTarget() && !perkMenuOn_)
      TogglePause();
  }
  // Dropping the pending tap keeps a press made before input was disabled from selecting something
  // once input is enabled again.
  if (!enableInput || gameOverShown_) {
    tapPending_ = false;
    return;
  }
  int fingers = 0;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).fingerId >= 0) ++fingers;
  if (fingers > 1) {
    tapPending_ = false;  // a second finger makes it a pinch
    return;
  }
  // This comes before the interface test, so a press that began on the level is followed to its
  // release even if the pointer is over an interface element by then.
  if (tapPending_) FollowPendingTap();
  if (UI::IsCursorOnUI(0) || UI::IsCursorOnUI(-1)) return;
  engine::Vec3 position{0, 0, 0};
  int pointerId = -1;
  if (!PointerWentDown(position, pointerId)) return;
  // The press picks the ability's target (the ability manager reads it) or the rally point, not a selection.
  if (AbilityManager::IsSelectingTarget()) return;
  if (UITowerView::IsSettingRallyPoint()) {
    UITowerView::SetRallyPointAt(position);
    return;
  }
  if (!GameControl::instance || GameControl::IsGamePaused()) return;
  // A selection waits for the release: a press that turns into a drag pans the camera and opens nothing.
  tapPending_ = true;
  tapPointer_ = pointerId;
  tapStart_ = position;
}

// Touches are searched before the mouse button, so a finger wins if both report a press in the
// same frame. On false, position and pointerId keep the caller's values.
bool UIMainControl::PointerWentDown(engine::Vec3& position, int& pointerId) {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Began && touch.fingerId >= 0) {
      position = {touch.position.x, touch.position.y, 0};
      pointerId = touch.fingerId;
      return true;
    }
  }
  if (!engine::Input::GetMouseButtonDown(engine::Input::LeftButton)) return false;
  const engine::Vec2 mouse = engine::Input::mousePosition();
  position = {mouse.x, mouse.y, 0};
  pointerId = engine::Input::MousePointerId;
  return true;
}

// gone starts as true, so a finger that no longer appears in the touch list drops the tap; finding
// it replaces that with its real phase. For the mouse, a button that is neither held nor just
// released counts as gone.
void UIMainControl::FollowPendingTap() {
  engine::Vec2 now{tapStart_.x, tapStart_.y};
  bool released = false, gone = true;
  if (tapPointer_ == engine::Input::MousePointerId) {
    now = engine::Input::mousePosition();
    released = engine::Input::GetMouseButtonUp(engine::Input::LeftButton);
    gone = !released && !engine::Input::GetMouseButton(engine::Input::LeftButton);
  } else {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      const engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.fingerId != tapPointer_) continue;
      now = touch.position;
      released = touch.phase == engine::TouchPhase::Ended;
      gone = touch.phase == engine::TouchPhase::Canceled;
    }
  }
  // The distance is tested on the release frame too. With a dragThreshold of 10, moving from (100,
  // 100) to (106, 108) is exactly 10 pixels and still a tap, while (107, 108) is about 10.6 and
  // drops it.
  if (gone || glm::length(now - engine::Vec2{tapStart_.x, tapStart_.y}) > dragThreshold) {
    tapPending_ = false;
    return;
  }
  if (!released) return;
  tapPending_ = false;
  // The press was accepted in an earlier frame, and since then the game may have been paused or a
  // target selection begun, so the conditions are tested again.
  if (!GameControl::instance || GameControl::IsGamePaused() || AbilityManager::IsSelectingTarget()) return;
  // The point of the press is used, not that of the release, so the drift dragThreshold allows
  // does not shift the choice.
  OnCursorDown(tapStart_);
}

UnitTower* UIMainControl::TowerAt(const engine::Vec3& cursorPos) {
  // A hit on a unit that is not a tower ends the search with nullptr; the tile test below is then
  // not tried.
  if (Unit* unit = GameControl::Select(cursorPos)) return dynamic_cast<UnitTower*>(unit);
  // Towers without a collider are found by their tile: the ground under the tap, or the picture standing up from it
  // (drawn up to one and a half tiles behind its foot).
  const engine::Camera* camera = engine::Camera::main();
  engine::World* world = gameObject()->world();
  if (!camera || !world) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay({cursorPos.x, cursorPos.y});
  // A ray almost parallel to the ground has no usable crossing point, and the division below would
  // be by nearly zero.
  if (std::abs(ray.direction.y) < 1e-6f) return nullptr;
  // Solves origin.y + t * direction.y = 0 for the ground plane at y = 0: from a height of 10 with
  // a direction.y of -0.5, t is 20.
  const engine::Vec3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  const float half = BuildManager::GetGridSize() / 2;
  for (UnitTower* tower : world->FindObjectsOfType<UnitTower>()) {
    if (tower->isSampleTower || tower->IsDestroyed() || tower->gameObject()->destroyRequested()) continue;
    const engine::Vec3 foot = tower->transform().position();
    const float dx = ground.x - foot.x, dz = ground.z - foot.z;
    // With a grid size of 2, half is 1: the ground point may lie up to 1 to either side of the
    // foot, 1 toward negative z and 3 toward positive z, which is the one and a half tiles for the
    // picture.
    if (std::abs(dx) <= half && dz >= -half && dz <= 3 * half) return tower;
  }
  return nullptr;
}

// SelectTower also runs with nullptr, so a tap that finds no tower clears the earlier selection.
// With drag and drop, a tap neither hides nor shows the build buttons.
void UIMainControl::OnCursorDown(const engine::Vec3& cursorPos) {
  UnitTower* tower = TowerAt(cursorPos);
  GameControl::SelectTower(tower);
  if (tower) {
    if (!BuildManager::UseDragNDrop()) UIBuildButton::Hide();
    UITowerView::Show(tower);
    return;
  }
  UITowerView::Hide();
  if (UnitCreep* defender = GameControl::SelectDefender(cursorPos)) {
    defender->Select();
    return;
  }
  if (BuildManager::UseDragNDrop()) return;
  UIBuildButton::Show(BuildManager::CheckBuildPoint(cursorPos, -1));
}

bool UIMainControl::InTouchMode() { return instance && instance->touchMode; }
bool UIMainControl::UsePieMenu() { return instance && instance->usePieBuildMenu; }
bool UIMainControl::EnableHPOverlay() { return !instance || instance->enableHPOverlay; }
bool UIMainControl::EnableTextOverlay() { return !instance || instance->enableTextOverlay; }
bool UIMainControl::AlwaysShowNextButton() { return !instance || instance->alwaysShowNextButton; }
bool UIMainControl::IsPerkMenuOn() { return instance && instance->perkMenuOn_; }
bool UIMainControl::IsGameOverShown() { return instance && instance->gameOverShown_; }

float UIMainControl::GetScaleFactor() {
  const UIMainControl* control = instance.get();
  const engine::CanvasScaler* scaler =
      control && !control->scalerList.empty() ? control->scalerList.front().get() : nullptr;
  if (!scaler) return 1;
  // A scaleFactor of 2 draws one unit on two pixels, so a pixel is 0.5 units. Zero or a negative
  // factor gives 1, which avoids a division by zero.
  if (scaler->uiScaleMode == engine::ScaleMode::ConstantPixelSize)
    return scaler->scaleFactor > 0 ? 1 / scaler->scaleFactor : 1;
  // The reference width over the screen's holds only when the scaler matches the width; the scaler's own factor
  // holds for every match mode.
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  return 1 / scaler->ScaleFor(screen);
}

void UIMainControl::EnableInput() {
  if (instance) instance->enableInput = true;
}
void UIMainControl::DisableInput() {
  if (instance) instance->enableInput = false;
}

// In a state that is neither playing nor paused, no branch runs and the call has no effect.
void UIMainControl::TogglePause() {
  if (GameControl::IsGamePlaying())
    PauseGame();
  else if (GameControl::IsGamePaused())
    ResumeGame();
}

void UIMainControl::PauseGame() {
  // A non-empty answer means the command was refused. Returning before the blur keeps the pause
  // menu from appearing over a game that still runs.
  if (!PlayerCommands::Execute(PlayerCommand::SetPaused(true)).empty()) return;
  SetBlur(true);
  if (UIMainControl* control = instance.get()) {
    control->paused_ = true;
    SetMenuShown(control->pauseMenuObj, true);
  }
}

void UIMainControl::ResumeGame() {
  if (UIMainControl* control = instance.get()) control->StartCoroutine(control->ResumeRoutine());
}

engine::Routine UIMainControl::ResumeRoutine() {
  SetBlur(false);
  PlayerCommands::Execute(PlayerCommand::SetPaused(false));  // refused only when not paused: the menu closes anyway
  SetMenuShown(pauseMenuObj, false);
  // The tap that resumed must not land on the level as well.
  const bool input = enableInput;
  // The earlier value is put back after the wait, not simply true, so resuming does not switch on
  // input that was already off.
  enableInput = false;
  co_await WaitForRealSeconds(0.25f);
  enableInput = input;
  paused_ = false;
}

// Unlike PauseGame, this pauses through GameControl directly and has no answer to check.
// perkMenuOn_ then stops the back key in Update from toggling the pause under the open menu.
void UIMainControl::OnPerkMenu() {
  UIMainControl* control = instance.get();
  if (!control) return;
  UITowerView::Hide();
  SetBlur(true);
  GameControl::PauseGame();
  SetMenuShown(control->perkMenuObj, true);
  control->perkMenuOn_ = true;
  engine::Time::SetTimeScale(0);
}

void UIMainControl::ClosePerkMenu() {
  if (UIMainControl* control = instance.get()) control->StartCoroutine(control->ClosePerkMenuRoutine());
}

engine::Routine UIMainControl::ClosePerkMenuRoutine() {
  SetBlur(false);
  GameControl::ResumeGame();
  SetMenuShown(perkMenuObj, false);
  // perkMenuOn_ stays true during this wait, so a back key press in that quarter second cannot
  // open the pause menu. The wait counts real time because OnPerkMenu set the time scale to 0.
  co_await WaitForRealSeconds(0.25f);
  perkMenuOn_ = false;
  engine::Time::SetTimeScale(UI_BlurredPause::ResumedTimeScale());
}

// Pauses behind the blur without opening a menu or setting perkMenuOn_; BlurredUnPause is the
// counterpart.
void UIMainControl::BlurredPause() {
  SetBlur(true);
  GameControl::PauseGame();
}

void UIMainControl::BlurredUnPause() {
  SetBlur(false);
  GameControl::ResumeGame();
}

void UIMainControl::ClearSelectedTower() {
  GameControl::SelectTower(nullptr);
  // While a rally point is being set the panel stays open, because the next press on the level
  // still has to reach SetRallyPointAt.
  if (UITowerView::IsOn() && !UITowerView::IsSettingRallyPoint()) UITowerView::Hide();
}

void UIMainControl::OnGameOver(bool won) { StartCoroutine(GameOverRoutine(won)); }

engine::Routine UIMainControl::GameOverRoutine(bool won) {
  co_await WaitForRealSeconds(gameOverDelay);
  SetBlur(true);
  UIBuildButton::Hide();
  UITowerView::Hide();
  // Taps on the level are still handled during gameOverDelay; from here on Update ignores them.
  gameOverShown_ = true;
  // A UIGameOver in the level shows the result itself. Otherwise a panel is made from the template
  // resource, and its Won and Lost children are switched so that just the matching one is active.
  if (UIGameOver::instance) {
    UIGameOver::Show(won);
    co_return;
  }
  const engine::GameObject* source = engine::Resources::Load(GameOverReturn::kTemplate);
  if (!source) co_return;
  engine::GameObject* panel = engine::Instantiate(*source);
  if (engine::GameObject* shown = engine::Interface::FindChild(*panel, "Won")) shown->SetActive(won);
  if (engine::GameObject* shown = engine::Interface::FindChild(*panel, "Lost")) shown->SetActive(!won);
}

void UIMainControl::SetBlur(bool on) {
  if (on)
    UI_BlurredPause::BlurOnly();
  else
    UI_BlurredPause::UnPause();
}

// An empty or expired reference is skipped, so callers need not test whether the level has the
// menu.
void UIMainControl::SetMenuShown(const engine::Ref<engine::GameObject>& menu, bool shown) {
  if (engine::GameObject* object = menu.get()) object->SetActive(shown);
}

}  // namespace Vantor
