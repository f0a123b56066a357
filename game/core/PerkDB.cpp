/*
 * Exposes the perk list to reflection under the name "perkList".
 */
#include "game/core/PerkDB.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void PerkDB::Reflect(engine::Fields& f) { f("perkList", perkList); }

}  // namespace Vantor
