/*
 * Ties the weapon table's list to its data field.
 */
#include "game/core/FPSWeaponDB.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void FPSWeaponDB::Reflect(engine::Fields& f) { f("weaponList", weaponList); }

}  // namespace Vantor
