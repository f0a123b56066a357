/*
 * Reflects the kill settings; only the chance is clamped, the threshold is not.
 */
#include "game/units/InstantKill.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void InstantKill::Reflect(engine::Fields& f) {
  f("chance", chance, engine::Range::Between(0, 1).Clamped())("HPThreshold", HPThreshold);
}

}  // namespace Vantor
