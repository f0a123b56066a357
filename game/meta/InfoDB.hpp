#pragma once
// One bilingual info table (attackers, heroes, items, ...): six parallel lists, entry i made of item i of each.
// Each table is the data file "Info/<name>.json" holding this component; its lists must all be of one length.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

class InfoDB : public engine::Component {
  ENGINE_COMPONENT(InfoDB)
  /// Folder of the tables in the data folder.
  static constexpr std::string_view kFolder = "Info/";

  std::string Title;
  std::vector<std::string> Keys;
  std::vector<std::string> EnglishNames;
  std::vector<std::string> EnglishDescriptions;
  std::vector<std::string> MaoriNames;
  std::vector<std::string> MaoriDescriptions;
  /// Pictures (data-relative sprite paths); empty for none.
  std::vector<std::string> ImagesAssociated;

  /// The table named `listID` ("Attackers"), cached for the process; nullptr when it is missing, bad, or its lists
  /// differ in length (a logged error naming the table).
  static const InfoDB* LoadInfoList(std::string_view listID);
  /// Empty when the six lists are of one length, else what is wrong.
  std::string LengthProblem() const;

  void Reflect(engine::Fields& f) override;
};
