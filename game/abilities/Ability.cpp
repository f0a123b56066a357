#include "game/abilities/Ability.hpp"

#include "engine/core/FieldsJson.hpp"

namespace Vantor {

void Ability::Reflect(engine::Fields& f) { VantorItem::Reflect(f); }

}  // namespace Vantor
