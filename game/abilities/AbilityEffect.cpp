#include "game/abilities/AbilityEffect.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

AbilityEffect AbilityEffect::Clone() const {
  AbilityEffect copy = *this;
  copy.slow = slow.Clone();
  copy.dot = dot.Clone();
  // An ability's slow and poison run as long as its effect: their own authored lengths are not used.
  copy.slow.duration = duration;
  copy.dot.duration = duration;
  return copy;
}

void AbilityEffect::Reflect(engine::Fields& f) {
  f("duration", duration)("damageMin", damageMin)("damageMax", damageMax)("stunChance", stunChance)("slow", slow)(
      "dot", dot)("damageBuff", damageBuff)("rangeBuff", rangeBuff)("cooldownBuff", cooldownBuff)(
      "HPGainMin", HPGainMin)("HPGainMax", HPGainMax);
}

}  // namespace Vantor
