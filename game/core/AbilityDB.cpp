#include "game/core/AbilityDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/core/TableLoad.hpp"

namespace Vantor {

const AbilityDB* AbilityDB::LoadDB() { return LoadTable<AbilityDB>(kPath); }

const std::vector<Ability>& AbilityDB::Load() {
  static const std::vector<Ability> none;
  const AbilityDB* db = LoadDB();
  return db ? db->abilityList : none;
}

std::vector<Ability> AbilityDB::LoadClone() {
  std::vector<Ability> clones;
  for (const Ability& entry : Load()) clones.push_back(entry.Clone());
  return clones;
}

void AbilityDB::Reflect(engine::Fields& f) { f("abilityList", abilityList); }

}  // namespace Vantor
