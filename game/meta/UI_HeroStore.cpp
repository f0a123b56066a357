/*
 * Adds choosing to the inherited info display: browsing changes only the shown entry, while the
 * select button stores its ID, tells the portraits and updates the menu icon. The label is worked
 * out from the store on each refresh, so it also follows a language change.
 */
#include "game/meta/UI_HeroStore.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/meta/UI_HeroIcon.hpp"

std::string UI_HeroStore::SelectLabel(bool selected, Languages::Language language) {
  if (language == Languages::Language::Maori) return selected ? "Kopou" : "Pāwhiri";
  return selected ? "Selected" : "Select";
}

std::string UI_HeroStore::ChosenHero() {
  const std::string hero = PlayerPrefUtil::GetHeroSelected();
  const auto& heroes = PlayerPrefUtil::HeroIDs;
  if (std::find(heroes.begin(), heroes.end(), hero) != heroes.end()) return hero;
  // The flag is shared by all callers, since portraits and refreshes ask repeatedly and would
  // otherwise flood the log.
  static bool warned = false;
  if (!warned) engine::Log::Warning("UI_HeroStore: the stored hero \"{}\" is not known; no hero is chosen", hero);
  warned = true;
  return {};
}

void UI_HeroStore::Start() {
  const std::string hero = ChosenHero();
  if (!hero.empty()) SetDisplay(hero);
  // Also covers a known hero that has no entry in the table: SetDisplay then selects nothing and
  // hasSelection_ stays false.
  if (!hasSelection_ && !_info.empty()) SetDisplay(_info.front());
}

void UI_HeroStore::UpdateDisplay() {
  UI_InfoDisplay::UpdateDisplay();
  if (hasSelection_) ShowSelectButton(ChosenHero() == _selectedInfo.ID);
}

void UI_HeroStore::ShowSelectButton(bool selected) {
  if (engine::GameObject* button = _selectButtonObject.get()) button->SetActive(true);
  if (engine::Text* label = _selectText.get()) label->SetText(SelectLabel(selected, Languages::SelectedLanguage()));
}

void UI_HeroStore::OnSelectButton() {
  if (!hasSelection_) return;
  const std::string id = _selectedInfo.ID;
  // Handlers run before the store is written, so they must use the ID they are given; ChosenHero
  // would still answer the previous hero. UpdateDisplay comes last because its label reads the
  // stored choice.
  onHeroSelected.Raise(id);
  PlayerPrefUtil::SetHeroSelected(id);
  if (UI_HeroIcon* icon = UI_HeroIcon::Instance.get()) icon->SetHeroIcon(id);
  UpdateDisplay();
}

void UI_HeroStore::OnEnable() {
  UI_InfoDisplay::OnEnable();
  engine::UIActions::Register("UI_HeroStore.OnSelectButton", *this,
                              [this](const engine::UIActionCall&) { OnSelectButton(); });
}

void UI_HeroStore::Reflect(engine::Fields& f) {
  UI_InfoDisplay::Reflect(f);
  f("_selectButtonObject", _selectButtonObject)("_selectText", _selectText);
}
