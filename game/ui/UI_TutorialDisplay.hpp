#pragma once
// The tutorial cards of one scene and when they open. In a level a card opens as its wave starts; on the map it
// opens the first time its level shows (a card numbered 16 once, after the fifteenth level). An open card pauses
// the game behind the blur until the last card of its wave closes; "Skip" drops the rest of that wave's cards.
// Nothing opens while the player has switched hints off.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class UI_Tutorial;

class UI_TutorialDisplay : public engine::Component {
  ENGINE_COMPONENT(UI_TutorialDisplay)
  std::vector<engine::Ref<UI_Tutorial>> _tutorials;
  /// The map's cards, by level, rather than a level's, by wave.
  bool LevelSelectTutorial = false;
  /// Index of the next card to consider.
  int _lastTutorial = 0;
  bool _tutorialOpen = false;
  bool _canShowTutorials = false;

  static inline engine::Ref<UI_TutorialDisplay> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  void StartTutorials();
  void NextTutorial();
  void ShowTutorial();
  void CloseCurrent(bool lastInSeries, bool skip);
  void Skip();
  /// The wave (or level) number of the card after the current one; -1 when there is none.
  int GetNextTutorialWave() const;
  /// "LevelSelect" or "InLevel", the numbers and the display's name: the card's seen mark in the store.
  std::string GetTutorialKey(bool levelSelect, int waveNumber, int order) const;
  /// The card being shown or considered next; nullptr once every card was considered.
  UI_Tutorial* Current() const;

 private:
  void ConsiderLevelCard(UI_Tutorial& card);
  void ConsiderMapCard(UI_Tutorial& card);
  bool sorted_ = false;
};

}  // namespace Vantor
