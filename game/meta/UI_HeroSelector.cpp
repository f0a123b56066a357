/*
 * Keeps a portrait's marker in step with the chosen hero. Start reads the current choice, and the
 * event subscription, held only while enabled, delivers later ones.
 */
#include "game/meta/UI_HeroSelector.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "game/meta/UI_HeroStore.hpp"

void UI_HeroSelector::SelectHero(const std::string& heroID) {
  // ChosenHero answers empty text for an unknown stored hero, which hides the marker on every
  // portrait that has an ID.
  if (engine::GameObject* marker = _selectedIcon.get()) marker->SetActive(heroID == _heroID);
}

void UI_HeroSelector::UnlockHero(const std::string& heroID) {
  if (engine::GameObject* lock = _lockedIcon.get(); lock && heroID == _heroID) lock->SetActive(false);
}

void UI_HeroSelector::Start() {
  if (engine::GameObject* lock = _lockedIcon.get()) lock->SetActive(false);
  SelectHero(UI_HeroStore::ChosenHero());
}

void UI_HeroSelector::OnEnable() { UI_HeroStore::onHeroSelected.Subscribe(this, &UI_HeroSelector::SelectHero); }

void UI_HeroSelector::OnDisable() { UI_HeroStore::onHeroSelected.Unsubscribe(*this); }

void UI_HeroSelector::Reflect(engine::Fields& f) {
  f("_heroID", _heroID)("_selectedIcon", _selectedIcon)("_lockedIcon", _lockedIcon);
}
