/*
 * Loads the creep list from data and answers its first template.
 */
#include "game/core/CreepDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/creeps/UnitCreep.hpp"

namespace Vantor {

void CreepDB::Reflect(engine::Fields& f) { f("creepList", creepList); }

// The empty check matters: front() on an empty vector is undefined.
engine::Ref<UnitCreep> CreepDB::GetFirstTemplate() {
  const std::vector<engine::Ref<UnitCreep>>& list = Load();
  return list.empty() ? engine::Ref<UnitCreep>() : list.front();
}

}  // namespace Vantor
