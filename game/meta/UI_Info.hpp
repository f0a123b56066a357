#pragma once
// One entry of an info table: its ID, its name and description in both languages, and its picture.
#include <string>

#include "game/meta/Languages.hpp"

class UI_Info {
 public:
  UI_Info() = default;
  UI_Info(std::string englishName, std::string englishDescription, std::string maoriName, std::string maoriDescription,
          std::string icon, std::string id);

  std::string EnglishName;
  std::string EnglishDescription;
  std::string MaoriName;
  std::string MaoriDescription;
  std::string ID;
  /// Data-relative sprite path; empty for none.
  std::string Image;

  /// In the current language.
  const std::string& GetName() const;
  const std::string& GetDescription() const;
  /// Maori texts for Maori, English for any other value.
  const std::string& GetName(Languages::Language _language) const;
  const std::string& GetDescription(Languages::Language _language) const;
};
