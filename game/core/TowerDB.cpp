#include "game/core/TowerDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/core/TableLoad.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

const TowerDB* TowerDB::LoadDB() { return LoadTable<TowerDB>(kPath); }

const std::vector<engine::Ref<Unit>>& TowerDB::Load() {
  static const std::vector<engine::Ref<Unit>> none;
  const TowerDB* db = LoadDB();
  return db ? db->towerList : none;
}

void TowerDB::Reflect(engine::Fields& f) { f("towerList", towerList); }

}  // namespace Vantor
