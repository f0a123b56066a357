/*
 * Binds the table file's "towerList" field to the list that Entries() answers.
 */
#include "game/core/TowerDB.hpp"

#include "engine/core/Fields.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

void TowerDB::Reflect(engine::Fields& f) { f("towerList", towerList); }

}  // namespace Vantor
