#pragma once
// A level's tutorial cards, written as data: each names the wave whose start opens it, its place among that wave's
// cards and the entry of the "Hints" table it shows (its title and text, in both languages). When the level loads
// they are made from one card pattern on a canvas of their own, above the level interface, together with the display
// that opens them; the canvas's Allow_Tutorials lets them show from its start.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class UI_Tutorial;
class UI_TutorialDisplay;

class LevelTutorials : public engine::Component {
  ENGINE_COMPONENT(LevelTutorials)
  struct Card {
    int WaveNumber = 1;
    int Order = 0;
    /// The key of its entry in the "Hints" table.
    std::string hint;
    void Reflect(engine::Fields& f);
  };
  std::vector<Card> cards;
  /// A canvas with a UI_TutorialDisplay and an inactive child "Card": the pattern every card is copied from.
  engine::Ref<engine::GameObject> cardsTemplate;

  /// What Awake made; null when nothing was.
  engine::Ref<UI_TutorialDisplay> display;
  std::vector<engine::Ref<UI_Tutorial>> made;

  void Awake() override;
  void Reflect(engine::Fields& f) override;

 private:
  bool HintExists(const std::string& key) const;
};

}  // namespace Vantor
