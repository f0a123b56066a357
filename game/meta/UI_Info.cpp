/*
 * Holds the bilingual texts of one table entry and picks between them by language. The getters
 * without an argument ask for the current language on each call, so a refreshed display needs no
 * new entry.
 */
#include "game/meta/UI_Info.hpp"

UI_Info::UI_Info(std::string englishName, std::string englishDescription, std::string maoriName,
                 std::string maoriDescription, std::string icon, std::string id)
    : EnglishName(std::move(englishName)),
      EnglishDescription(std::move(englishDescription)),
      MaoriName(std::move(maoriName)),
      MaoriDescription(std::move(maoriDescription)),
      ID(std::move(id)),
      Image(std::move(icon)) {}

const std::string& UI_Info::GetName() const { return GetName(Languages::SelectedLanguage()); }
const std::string& UI_Info::GetDescription() const { return GetDescription(Languages::SelectedLanguage()); }

// Returns a reference into this entry, so it must not outlive the entry or a reassignment of it.
const std::string& UI_Info::GetName(Languages::Language _language) const {
  return _language == Languages::Language::Maori ? MaoriName : EnglishName;
}

const std::string& UI_Info::GetDescription(Languages::Language _language) const {
  return _language == Languages::Language::Maori ? MaoriDescription : EnglishDescription;
}
