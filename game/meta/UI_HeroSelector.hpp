#pragma once
// One hero portrait of the hero panel: shows its marker while its hero is the chosen one.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

class UI_HeroSelector : public engine::Component {
  ENGINE_COMPONENT(UI_HeroSelector)
  std::string _heroID;
  engine::Ref<engine::GameObject> _selectedIcon;
  /// Hidden when the portrait starts (every hero can be chosen).
  engine::Ref<engine::GameObject> _lockedIcon;

  /// Handler of UI_HeroStore::onHeroSelected: the marker shows exactly when `heroID` is this portrait's hero.
  void SelectHero(const std::string& heroID);
  void UnlockHero(const std::string& heroID);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;
};
