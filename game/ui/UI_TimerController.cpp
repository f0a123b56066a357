#include "game/ui/UI_TimerController.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/UI_Timer.hpp"

namespace Vantor {

void UI_TimerController::Awake() {
  if (!Instance) Instance = this;
  // Awake may run while the activation is still on its way down the tree, so the timers are asked for as authored.
  for (UI_Timer* timer : gameObject()->GetComponentsInChildren<UI_Timer>(true))
    if (timer->gameObject()->activeSelf()) _timers.push_back(timer);
  _HideTimers();
}

void UI_TimerController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void UI_TimerController::Update() {
  const float t = SpawnManager::GetTimeToNextSpawn();
  if (t > 0 && t < timeToDisplay) {
    _ShowTimers();
    _UpdateTime(t / timeToDisplay);
  } else {
    _HideTimers();
  }
}

void UI_TimerController::ShowTimers() {
  if (UI_TimerController* controller = Instance.get()) controller->_ShowTimers();
}
void UI_TimerController::HideTimers() {
  if (UI_TimerController* controller = Instance.get()) controller->_HideTimers();
}
void UI_TimerController::UpdateTime(float timePercentage) {
  if (UI_TimerController* controller = Instance.get()) controller->_UpdateTime(timePercentage);
}

void UI_TimerController::_ShowTimers() { SetTimersShown(true); }
void UI_TimerController::_HideTimers() { SetTimersShown(false); }

void UI_TimerController::_UpdateTime(float timePercentage) {
  for (auto& timer : _timers)
    if (UI_Timer* shown = timer.get()) shown->UpdateTimeDisplay(timePercentage);
}

void UI_TimerController::SetTimersShown(bool shown) {
  if (_showingTimers == shown) return;
  _showingTimers = shown;
  for (auto& timer : _timers)
    if (UI_Timer* t = timer.get()) t->gameObject()->SetActive(shown);
}

void UI_TimerController::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_margin", _margin)("timeToDisplay", timeToDisplay);
}

}  // namespace Vantor
