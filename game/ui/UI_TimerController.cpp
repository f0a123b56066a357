/*
 * Drives the countdown dials under its object from the spawner's time to the next spawn. Awake
 * collects the dials and hides them, Start hands them the level's entrances, and Update then shows
 * and fills them or hides them as a group. The static functions reach the same instance methods
 * through Instance and do nothing while it is unset.
 */
#include "game/ui/UI_TimerController.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include <algorithm>

#include "engine/core/World.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/paths/SubWave.hpp"
#include "game/paths/Wave.hpp"
#include "game/ui/UI_Timer.hpp"

namespace Vantor {

void UI_TimerController::Awake() {
  if (!Instance) Instance = this;
  // Awake may run while the activation is still on its way down the tree, so the timers are asked for as authored.
  for (UI_Timer* timer : gameObject()->GetComponentsInChildren<UI_Timer>(true))
    if (timer->gameObject()->activeSelf()) _timers.push_back(timer);
  // _showingTimers starts true, so this first call really switches the dials off instead of
  // returning early.
  _HideTimers();
}

namespace {
std::vector<engine::GameObject*> LevelEntrances() {
  std::vector<engine::GameObject*> entrances;
  const SpawnManager* spawner = SpawnManager::instance.get();
  if (!spawner) return entrances;
  auto add = [&entrances](const PathTD* path) {
    engine::GameObject* start = path ? path->GetSpawnPoint() : nullptr;
    // Several subwaves can share a path, so a start point already listed is not added again;
    // otherwise two dials would point at it.
    if (start && std::find(entrances.begin(), entrances.end(), start) == entrances.end()) entrances.push_back(start);
  };
  add(spawner->defaultPath.get());
  for (const Wave& wave : spawner->waveList)
    for (const SubWave& sub : wave.subWaveList) add(sub.path.get());
  return entrances;
}
}  // namespace

void UI_TimerController::Start() {
  if (_timers.empty() || !_timers.front()) return;
  // One dial with an entrance set marks the layout as authored, and then no dial is reassigned or
  // copied.
  const bool authored = std::any_of(_timers.begin(), _timers.end(), [](const engine::Ref<UI_Timer>& t) {
    return t && t->_transformStartPoint;
  });
  if (authored) return;
  const std::vector<engine::GameObject*> entrances = LevelEntrances();
  for (size_t i = 0; i < entrances.size(); ++i) {
    // With one dial and three entrances, entrance 0 takes the dial and entrances 1 and 2 each get
    // a copy under the same parent.
    if (i >= _timers.size()) {
      engine::GameObject* source = _timers.front()->gameObject();
      _timers.push_back(world()->Instantiate(*source, source->parent())->GetComponent<UI_Timer>());
    }
    _timers[i]->_transformStartPoint = entrances[i];
  }
}

void UI_TimerController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void UI_TimerController::Update() {
  const float t = SpawnManager::GetTimeToNextSpawn();
  // With timeToDisplay at 10, 2.5 seconds left fills the dials to 0.25, while exactly 10 or 0
  // hides them. Passing both tests also means the divisor is above zero.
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
