#include "game/abilities/Perk.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Perk::Reflect(engine::Fields& f) { VantorItem::Reflect(f); }

}  // namespace Vantor
