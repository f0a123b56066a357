#pragma once
// The hero panel: an info display over the "Heroes" table with a select button ("UI_HeroStore.OnSelectButton")
// whose label reads "Selected"/"Kopou" on the chosen hero and "Select"/"Pāwhiri" on the others. Portraits call
// "UI_HeroStore.SetDisplay" with a hero ID. onHeroSelected tells the portraits of a new choice.
#include <string>

#include "engine/core/Event.hpp"
#include "game/meta/UI_InfoDisplay.hpp"

namespace engine {
class GameObject;
}

class UI_HeroStore : public UI_InfoDisplay {
  ENGINE_COMPONENT(UI_HeroStore)
  UI_HeroStore() { Selected = InfoType::Heroes; }

  /// Raised with the ID of a newly chosen hero.
  static inline engine::Event<const std::string&> onHeroSelected;

  engine::Ref<engine::GameObject> _selectButtonObject;
  engine::Ref<engine::Text> _selectText;

  /// The label of the select button.
  static std::string SelectLabel(bool selected, Languages::Language language);
  /// The chosen hero's ID when it is one of the six, else empty (with one warning a run).
  static std::string ChosenHero();

  /// Opens on the chosen hero (on the first entry when none is known).
  void Start() override;
  void UpdateDisplay() override;
  void ShowSelectButton(bool selected);
  /// Chooses the shown hero.
  void OnSelectButton();

  void OnEnable() override;
  void Reflect(engine::Fields& f) override;
};
