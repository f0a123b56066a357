#include "game/core/CreepDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/core/TableLoad.hpp"
#include "game/creeps/UnitCreep.hpp"

namespace Vantor {

const CreepDB* CreepDB::LoadDB() { return LoadTable<CreepDB>(kPath); }

const std::vector<engine::Ref<UnitCreep>>& CreepDB::Load() {
  static const std::vector<engine::Ref<UnitCreep>> none;
  const CreepDB* db = LoadDB();
  return db ? db->creepList : none;
}

void CreepDB::Reflect(engine::Fields& f) { f("creepList", creepList); }

engine::Ref<UnitCreep> CreepDB::GetFirstTemplate() {
  const std::vector<engine::Ref<UnitCreep>>& list = Load();
  return list.empty() ? engine::Ref<UnitCreep>() : list.front();
}

}  // namespace Vantor
