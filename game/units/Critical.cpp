/*
 * Reflects the critical-hit settings; the chance is clamped to 0..1, the multiplier is unbounded.
 */
#include "game/units/Critical.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Critical::Reflect(engine::Fields& f) {
  f("chance", chance, engine::Range::Between(0, 1).Clamped())("dmgMultiplier", dmgMultiplier);
}

}  // namespace Vantor
