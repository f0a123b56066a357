/*
 * Walks the loaded perks and looks up each item and prerequisite ID through the hub's tables,
 * collecting an error for each ID that finds no match. Checking goes on after an error, so one run
 * reports them all.
 */
#include "game/core/TableReferences.hpp"

#include <string>

#include "game/core/AbilityDB.hpp"
#include "game/core/PerkDB.hpp"
#include "game/core/TowerDB.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

namespace {

// Assumes the perk table is the first component of the file's root object.
constexpr const char *kPerkListPointer = "/components/0/perkList/";

bool NamesExisting(const Perk &perk, int id) {
  if (perk.type == _PerkType::TowerSpecific) return static_cast<bool>(Vantor::GetDBTower(id));
  // Item IDs of every perk type other than TowerSpecific are looked up as abilities.
  return Vantor::GetDBAbility(id) != nullptr;
}

void CheckPerk(const Perk &perk, size_t index, std::vector<engine::DataError> &errors) {
  const std::string at = kPerkListPointer + std::to_string(index);
  const bool towers = perk.type == _PerkType::TowerSpecific;
  for (size_t i = 0; i < perk.itemIDList.size(); ++i) {
    const int id = perk.itemIDList[i];
    if (NamesExisting(perk, id)) continue;
    // A missing second item of the third perk is reported at
    // /components/0/perkList/2/itemIDList/1.
    errors.push_back({std::string(PerkDB::kPath) + ".json", at + "/itemIDList/" + std::to_string(i),
                      (towers ? "tower template " : "ability ") + std::to_string(id) + " is not in " +
                          (towers ? TowerDB::kPath : AbilityDB::kPath)});
  }
  for (size_t i = 0; i < perk.prereq.size(); ++i) {
    if (Vantor::GetDBPerk(perk.prereq[i])) continue;
    errors.push_back({std::string(PerkDB::kPath) + ".json", at + "/prereq/" + std::to_string(i),
                      "perk " + std::to_string(perk.prereq[i]) + " is not in " + PerkDB::kPath});
  }
}

}  // namespace

std::vector<engine::DataError> CheckTableReferences() {
  // Must come first: before the tables are loaded the perk list is empty and nothing would be
  // checked.
  Vantor::InitDB();
  std::vector<engine::DataError> errors;
  const std::vector<const Perk *> perks = Vantor::GetPerkDBList();
  for (size_t i = 0; i < perks.size(); ++i) CheckPerk(*perks[i], i, errors);
  return errors;
}

}  // namespace Vantor
