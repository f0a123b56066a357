/*
 * Ties the ability table's list to its field in the data.
 */
#include "game/core/AbilityDB.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void AbilityDB::Reflect(engine::Fields& f) { f("abilityList", abilityList); }

}  // namespace Vantor
