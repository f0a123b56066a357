#pragma once
// A stat change with an optional heal or damage, stun, grounding and damage over time, applied to units by
// special abilities. Bonus fields hold positive values, reduction fields negative ones; a unit folds all its
// active buffs into its own bonus and reduction fields.
#include "engine/core/Fields.hpp"

namespace Vantor {

struct Buff {
  int effectID = 0;    // carried along; nothing in combat reads it
  int damageType = 0;  // scales the heal, the damage and ability damage by the target's armour
  float bonusHealth = 0;  // hit points restored on application (> 0 to take effect)
  float bonusHealthRegen = 0;            // hit points per second while active
  float bonusProjectileAttackSpeed = 0;  // seconds off the ranged cooldown
  float bonusProjectileAttackRange = 0;
  float bonusProjectileAttackDamage = 0;
  float bonusMeleeAttackSpeed = 0;  // seconds off the melee cooldown
  float bonusMeleeAttackDamage = 0;
  float bonusDodgeChance = 0;
  float bonusCritChance = 0;
  float bonusMoveSpeed = 0;  // 0.5 = 50 % faster
  float reducedHealth = 0;   // damage on application (< 0 to take effect; the damage is its absolute value)
  float reducedHealthRegen = 0;
  float reducedProjectileAttackSpeed = 0;  // the ranged cooldown grows by its absolute value
  float reducedProjectileAttackRange = 0;
  float reducedProjectileAttackDamage = 0;
  float reducedMeleeAttackSpeed = 0;  // the melee cooldown grows by its absolute value
  float reducedMeleeAttackDamage = 0;
  float reducedDodgeChance = 0;
  float reducedCritChance = 0;
  float reducedMoveSpeed = 0;  // -0.3 = 30 % slower
  float stopFlying = 0;        // > 0: a flying creep is grounded for this many seconds
  float stunLength = 0;        // > 0: stunned for this many seconds
  float dotLength = 0;         // > 0 (with dotDamage > 0): duration of a damage over time
  float dotFrequency = 0;      // its interval
  float dotDamage = 0;         // its damage per tick

  Buff() = default;

  bool operator==(const Buff&) const = default;

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
