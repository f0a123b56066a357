/*
 * Maps the base catalogue record's members to named reflection fields.
 */
#include "game/core/VantorItem.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void VantorItem::Reflect(engine::Fields& f) { f("ID", ID)("name", name)("nameMaori", nameMaori)("icon", icon); }

}  // namespace Vantor
