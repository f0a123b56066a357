/*
 * Lists a stun's fields by name, with the chance clamped to 0..1.
 */
#include "game/units/Stun.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Stun::Reflect(engine::Fields& f) {
  f("chance", chance, engine::Range::Between(0, 1).Clamped())("duration", duration, engine::Range::NonNegative());
}

}  // namespace Vantor
