/*
 * Reflects the base type's fields first, then the damage multipliers.
 */
#include "game/units/ArmorType.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void ArmorType::Reflect(engine::Fields& f) {
  DAType::Reflect(f);
  f("modifiers", modifiers);
}

}  // namespace Vantor
