#include "game/core/PerkDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/core/TableLoad.hpp"

namespace Vantor {

const PerkDB* PerkDB::LoadDB() { return LoadTable<PerkDB>(kPath); }

const std::vector<Perk>& PerkDB::Load() {
  static const std::vector<Perk> none;
  const PerkDB* db = LoadDB();
  return db ? db->perkList : none;
}

std::vector<Perk> PerkDB::LoadClone() {
  std::vector<Perk> clones;
  for (const Perk& entry : Load()) clones.push_back(entry.Clone());
  return clones;
}

void PerkDB::Reflect(engine::Fields& f) { f("perkList", perkList); }

}  // namespace Vantor
