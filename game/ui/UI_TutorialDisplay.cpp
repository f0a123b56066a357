/*
 * Walks a sorted list of tutorial cards with the index _lastTutorial and decides when the current
 * one opens. StartTutorials allows Update to look at that card, and the level or map rule then
 * opens it, leaves it waiting or, on the map, steps past it. Opening sets _tutorialOpen, which
 * holds Update back until the card reports through CloseCurrent; that moves the index on and lets
 * the next card be considered.
 */
#include "game/ui/UI_TutorialDisplay.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/meta/PlayerPrefKeys.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/Hints.hpp"
#include "game/ui/UI_BlurredPause.hpp"
#include "game/ui/UI_Tutorial.hpp"

namespace Vantor {

void UI_TutorialDisplay::Awake() {
  Instance = this;
  for (size_t i = 0; i < _tutorials.size(); ++i)
    if (!_tutorials[i])
      engine::Log::Error("UI_TutorialDisplay \"{}\": tutorial card {} of the list is missing", gameObject()->name(), i);
  // A missing card is dropped, so that the others still show.
  std::erase_if(_tutorials, [](const engine::Ref<UI_Tutorial>& card) { return !card; });
}

void UI_TutorialDisplay::Start() {
  // StartTutorials calls this too, so the flag keeps the list from being sorted twice. Cards with
  // equal wave and order keep their authored sequence.
  if (sorted_) return;
  sorted_ = true;
  std::stable_sort(_tutorials.begin(), _tutorials.end(), [](const auto& a, const auto& b) {
    return a->WaveNumber != b->WaveNumber ? a->WaveNumber < b->WaveNumber : a->Order < b->Order;
  });
}

void UI_TutorialDisplay::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UI_TutorialDisplay::Reflect(engine::Fields& f) {
  f("_tutorials", _tutorials)("LevelSelectTutorial", LevelSelectTutorial);
}

void UI_TutorialDisplay::StartTutorials() {
  Start();
  _canShowTutorials = true;
}

UI_Tutorial* UI_TutorialDisplay::Current() const {
  return _lastTutorial >= 0 && _lastTutorial < static_cast<int>(_tutorials.size()) ? _tutorials[_lastTutorial].get()
                                                                                    : nullptr;
}

void UI_TutorialDisplay::Update() {
  if (!Hints::AreOn() || !_canShowTutorials || _tutorialOpen) return;
  UI_Tutorial* card = Current();
  if (!card) return;
  if (LevelSelectTutorial)
    ConsiderMapCard(*card);
  else
    ConsiderLevelCard(*card);
}

void UI_TutorialDisplay::ConsiderLevelCard(UI_Tutorial& card) {
  // The wave ID counts from 0 and the card's number from 1, so ID 2 opens a card numbered 3.
  if (SpawnManager::GetCurrentWaveID() + 1 == card.WaveNumber) NextTutorial();
}

void UI_TutorialDisplay::ConsiderMapCard(UI_Tutorial& card) {
  // A card for level 5 looks at index 3 for the star of level 4 and at index 4 for its own reveal
  // mark. An index outside the list gives an empty key.
  const int wave = card.WaveNumber;
  const auto& levels = PlayerPrefKeys::LevelKeys;
  auto levelKey = [&](int index) {
    return index >= 0 && index < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(index)] : std::string_view{};
  };
  // A card waits until the level before its own has a star.
  if (wave >= 2 && PlayerPrefUtil::GetLevelStars(levelKey(wave - 2)) <= 0) return;
  // Number 16 has no reveal check of its own, so a stored seen mark keeps it from opening again.
  if (wave == 16) {
    const std::string key = GetTutorialKey(true, 16, card.Order);
    if (!PlayerPrefUtil::GetHintSeen(key)) {
      NextTutorial();
      PlayerPrefUtil::SetHintSeen(key, true);
    } else {
      ++_lastTutorial;
    }
    return;
  }
  // Shown in the moment before the map's reveal marks the level revealed.
  if (!PlayerPrefUtil::GetLevelRevealed(levelKey(wave - 1)))
    NextTutorial();
  else
    ++_lastTutorial;
}

void UI_TutorialDisplay::NextTutorial() {
  // Checked before pausing, since a pause without an open card would have no card to end it.
  if (Hints::SwitchedOffForRun() || !PlayerPrefUtil::GetHintsOn()) return;
  UI_BlurredPause::Pause();
  ShowTutorial();
}

void UI_TutorialDisplay::ShowTutorial() {
  UI_Tutorial* card = Current();
  if (!card) return;
  _tutorialOpen = true;
  card->Show();
}

void UI_TutorialDisplay::CloseCurrent(bool lastInSeries, bool skip) {
  // Between cards of one wave the game stays paused, and Update opens the next card.
  if (lastInSeries || skip) UI_BlurredPause::UnPause();
  ++_lastTutorial;
  if (skip) Skip();
  _tutorialOpen = false;
}

void UI_TutorialDisplay::Skip() {
  const int wave = SpawnManager::GetCurrentWaveID() + 1;
  // CloseCurrent has already moved past the skipped card. With cards for waves 1, 1 and 2 during
  // wave 1, skipping the first moves the index to 1 there and to 2 here, where the wave 2 card
  // stops the loop.
  while (UI_Tutorial* card = Current()) {
    if (card->WaveNumber > wave) break;
    ++_lastTutorial;
  }
}

int UI_TutorialDisplay::GetNextTutorialWave() const {
  const int next = _lastTutorial + 1;
  return next < static_cast<int>(_tutorials.size()) && _tutorials[next] ? _tutorials[next]->WaveNumber : -1;
}

std::string UI_TutorialDisplay::GetTutorialKey(bool levelSelect, int waveNumber, int order) const {
  // Level select, number 16 and order 0 give "LevelSelect160" followed by the object's name.
  // Changing this format or renaming the object loses the marks already stored.
  return std::string(levelSelect ? "LevelSelect" : "InLevel") + std::to_string(waveNumber) + std::to_string(order) +
         gameObject()->name();
}

}  // namespace Vantor
