#include "game/core/CreepDB.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/core/TableLoad.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CreepDB);

const CreepDB* CreepDB::LoadDB() { return LoadTable<CreepDB>(kPath); }

const std::vector<engine::Ref<Unit>>& CreepDB::Load() {
  static const std::vector<engine::Ref<Unit>> none;
  const CreepDB* db = LoadDB();
  return db ? db->creepList : none;
}

void CreepDB::Reflect(engine::Fields& f) { f("creepList", creepList); }

engine::Ref<Unit> CreepDB::GetFirstTemplate() {
  const std::vector<engine::Ref<Unit>>& list = Load();
  return list.empty() ? engine::Ref<Unit>() : list.front();
}

}  // namespace Vantor
