/*
 * Lists a slow's fields by name, with the duration marked as non-negative.
 */
#include "game/units/Slow.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Slow::Reflect(engine::Fields& f) {
  f("effectID", effectID)("duration", duration, engine::Range::NonNegative())("slowMultiplier", slowMultiplier);
}

}  // namespace Vantor
