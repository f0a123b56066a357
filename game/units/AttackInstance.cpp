/*
 * Works out the result of one attack and stores it in its own fields for others to apply. Process
 * takes a weapon attack through hit, instant kill, damage roll, critical, armour, shield and side
 * effects in that order, and returns early on a miss or a kill. Process_Ability fills the same
 * fields straight from an ability's buff, without rolls or shield steps.
 */
#include "game/units/AttackInstance.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"
#include "game/core/FPSWeapon.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

AttackInstance::AttackInstance(engine::Ref<Unit> sUnit, engine::Ref<Unit> tUnit)
    : srcUnit(std::move(sUnit)), tgtUnit(std::move(tUnit)) {}

AttackInstance::AttackInstance(engine::Ref<Unit> sUnit, engine::Ref<Unit> tUnit, engine::Ref<Unit_Ability> ability,
                               const Buff& abilityBuff, float drainHP)
    : srcUnit(std::move(sUnit)), tgtUnit(std::move(tUnit)) {
  Process_Ability(std::move(ability), abilityBuff, drainHP);
}

void AttackInstance::Process() {
  // The rolls are random, so a second call must not run them again and change the outcome.
  if (processed) return;
  processed = true;
  Unit* src = srcUnit.get();
  Unit* tgt = tgtUnit.get();
  if (!src) return;
  if (!tgt) {
    // The target went away before the attack was launched: nothing to hit.
    missed = true;
    return;
  }

  if (src->GetHit() <= 0) src->hitThreshold = 1;

  // A hit chance of 0.9 against a dodge of 0.2 leaves 0.7, so a roll of 0.8 misses.
  float h = engine::Mathf::Clamp(src->GetHit() - tgt->GetDodge(), 0.0f, 1.0f);
  if (engine::Random::Value() > h) {
    missed = true;
    return;
  }

  // An instant kill takes exactly the remaining HP and returns, bypassing shield, armour and side
  // effects.
  if (src->GetInstantKill().IsApplicable(tgt->HP, tgt->GetFullHP())) {
    damage = damageHP = tgt->HP;
    instantKill = true;
    destroy = true;
    return;
  }

  if (ranged)
    damage = engine::Random::Range(src->GetProjectileDamageMin(), src->GetProjectileDamageMax());
  else
    damage = engine::Random::Range(src->GetMeleeDamageMin(), src->GetMeleeDamageMax());
  // A unit always has a shoot point once created; one that has not been created yet counts as one.
  if (src->GetShootPointCount() > 0) damage /= static_cast<float>(src->GetShootPointCount());

  // No roll from 0 to 1 falls below -1, so an immune target never takes a critical.
  float c = tgt->immuneToCrit ? -1.0f : src->GetCritChance();
  if (engine::Random::Value() < c) {
    critical = true;
    damage *= src->GetCritMultiplier();
  }

  damage *= DamageTable::GetModifier(tgt->armorType, src->damageType);

  // The shield absorbs first: 50 damage on a shield of 30 gives 30 to the shield and 20 to HP.
  if (damage < tgt->shield) {
    damageShield = damage;
    damageHP = 0;
  } else {
    damageShield = tgt->shield;
    damageHP = damage - tgt->shield;
  }

  // Piercing moves the shield's share over to HP, turning that 30 and 20 into 0 and 50.
  if (engine::Random::Value() < src->GetShieldPierce() && damageShield > 0) {
    damageHP += damageShield;
    damageShield = 0;
    pierceShield = true;
  }

  // Comes after piercing, so damage that pierced the shield is dropped as well.
  if (src->DamageShieldOnly()) damageHP = 0;

  // A killing hit returns here, so shield break, stun, slow and damage over time are not worked
  // out for it.
  if (damageHP >= tgt->HP) {
    destroy = true;
    return;
  }

  // Tests defaultShield, not the current shield, so a shield already worn down to zero can still
  // be broken.
  if (engine::Random::Value() < src->GetShieldBreak() && tgt->defaultShield > 0) breakShield = true;

  Stun srcStun = src->GetStun();
  Slow srcSlow = src->GetSlow();
  Dot srcDot = src->GetDot();
  stunned = srcStun.IsApplicable() && !tgt->immuneToStun;
  slowed = srcSlow.IsValid() && !tgt->immuneToSlow;
  dotted = srcDot.GetTotalDamage() > 0 && !tgt->immuneToDot;

  // Each effect is stored as a clone, and the flag beside it tells whether the field was filled.
  if (stunned) stun = srcStun.Clone();
  if (slowed) slow = srcSlow.Clone();
  if (dotted) dot = srcDot.Clone();
}

void AttackInstance::Process_Ability(engine::Ref<Unit_Ability> ability, const Buff& abilityBuff, float drainHP) {
  Ability = std::move(ability);
  damageHP = -abilityBuff.reducedHealth;
  damageDrain = drainHP;
  if (abilityBuff.stunLength > 0) {
    stunned = true;
    stun = Stun(1, abilityBuff.stunLength);
  }
  if (abilityBuff.dotLength > 0) {
    dotted = true;
    dot = Dot(abilityBuff.dotLength, abilityBuff.dotFrequency, abilityBuff.dotDamage);
  }
  // Without a target the modifier is looked up for armour type 0.
  Unit* tgt = tgtUnit.get();
  damageHP *= DamageTable::GetModifier(tgt ? tgt->armorType : 0, abilityBuff.damageType);
}

void AttackInstance::Reflect(engine::Fields& f) {
  f("processed", processed)("srcWeapon", srcWeapon)("srcUnit", srcUnit)("tgtUnit", tgtUnit)(
      "impactPoint", impactPoint)("missed", missed)("critical", critical)("destroy", destroy)("stunned", stunned)(
      "slowed", slowed)("dotted", dotted)("instantKill", instantKill)("breakShield", breakShield)(
      "pierceShield", pierceShield)("damage", damage)("damageHP", damageHP)("damageShield", damageShield)(
      "damageDrain", damageDrain)("ranged", ranged)("stun", stun)("slow", slow)("dot", dot);
  // Ability joins the description once the ability type exists (a reference field needs its complete type).
}

}  // namespace Vantor
