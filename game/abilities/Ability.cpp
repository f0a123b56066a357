#include "game/abilities/Ability.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Ability::Reflect(engine::Fields& f) { VantorItem::Reflect(f); }

}  // namespace Vantor
