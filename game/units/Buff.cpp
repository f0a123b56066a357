/*
 * Presents every field of a Buff to engine::Fields under its own name, in one chained call,
 * bonuses first, then reductions, then grounding, stun and damage over time.
 */
#include "game/units/Buff.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Buff::Reflect(engine::Fields& f) {
  f("effectID", effectID)("damageType", damageType)("bonusHealth", bonusHealth)("bonusHealthRegen", bonusHealthRegen)(
      "bonusProjectileAttackSpeed", bonusProjectileAttackSpeed)("bonusProjectileAttackRange",
                                                                bonusProjectileAttackRange)(
      "bonusProjectileAttackDamage", bonusProjectileAttackDamage)("bonusMeleeAttackSpeed", bonusMeleeAttackSpeed)(
      "bonusMeleeAttackDamage", bonusMeleeAttackDamage)("bonusDodgeChance", bonusDodgeChance)(
      "bonusCritChance", bonusCritChance)("bonusMoveSpeed", bonusMoveSpeed)("reducedHealth", reducedHealth)(
      "reducedHealthRegen", reducedHealthRegen)("reducedProjectileAttackSpeed", reducedProjectileAttackSpeed)(
      "reducedProjectileAttackRange", reducedProjectileAttackRange)("reducedProjectileAttackDamage",
                                                                    reducedProjectileAttackDamage)(
      "reducedMeleeAttackSpeed", reducedMeleeAttackSpeed)("reducedMeleeAttackDamage", reducedMeleeAttackDamage)(
      "reducedDodgeChance", reducedDodgeChance)("reducedCritChance", reducedCritChance)(
      "reducedMoveSpeed", reducedMoveSpeed)("stopFlying", stopFlying)("stunLength", stunLength)(
      "dotLength", dotLength)("dotFrequency", dotFrequency)("dotDamage", dotDamage);
}

}  // namespace Vantor
