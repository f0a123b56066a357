/*
 * Ties the weapon's template identifier to its data field.
 */
#include "game/core/FPSWeapon.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void FPSWeapon::Reflect(engine::Fields& f) { f("templateID", templateID); }

}  // namespace Vantor
