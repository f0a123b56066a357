/*
 * Copies one level's values and lists them by name for reading and checking. Clone starts from a
 * default record and assigns field by field, while Reflect names every field with its permitted
 * range, if it has one. A new field therefore needs an entry in Reflect, and one in Clone if
 * copies are to carry it.
 */
#include "game/units/UnitStat.hpp"

#include "engine/core/Fields.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/units/ShootObject.hpp"

namespace Vantor {

// Fields not assigned here fall back to their defaults: a record with projectileCoolDown 3 yields
// a copy with 1.
UnitStat UnitStat::Clone() const {
  UnitStat copy;
  copy.meleeDamageMin = meleeDamageMin;
  copy.meleeDamageMax = meleeDamageMax;
  copy.meleeCoolDown = meleeCoolDown;
  copy.clipSize = clipSize;
  copy.reloadDuration = reloadDuration;
  copy.minRange = minRange;
  copy.projectileRange = projectileRange;
  copy.aoeRadius = aoeRadius;
  copy.hit = hit;
  copy.shieldBreak = shieldBreak;
  copy.shieldPierce = shieldPierce;
  copy.damageShieldOnly = damageShieldOnly;
  copy.crit = crit.Clone();
  copy.stun = stun.Clone();
  copy.slow = slow.Clone();
  copy.dot = dot.Clone();
  copy.instantKill = instantKill.Clone();
  copy.unitAbilities = unitAbilities;
  copy.buildDuration = buildDuration;
  copy.unBuildDuration = unBuildDuration;
  copy.shootObjectRanged = shootObjectRanged;
  copy.shootObjectMelee = shootObjectMelee;
  copy.desp = desp;
  copy.rscGain = rscGain;
  copy.cost = cost;
  return copy;
}

void UnitStat::Reflect(engine::Fields& f) {
  // Not applied to clipSize, whose default of -1 lies outside it.
  const engine::Range notNegative = engine::Range::NonNegative();
  // Used for shieldBreak and shieldPierce only; `hit` is listed without a range.
  const engine::Range chance = engine::Range::Between(0, 1).Clamped();
  f("meleeDamageMin", meleeDamageMin)("meleeDamageMax", meleeDamageMax)("meleeCoolDown", meleeCoolDown, notNegative)(
      "projectileDamageMin", projectileDamageMin)("projectileDamageMax", projectileDamageMax)(
      "projectileCoolDown", projectileCoolDown, notNegative)("projectileRange", projectileRange, notNegative)(
      "meleeTargetingRange", meleeTargetingRange, notNegative)("meleeCombatRange", meleeCombatRange, notNegative)(
      "minRange", minRange, notNegative)("aoeRadius", aoeRadius, notNegative)("clipSize", clipSize)(
      "reloadDuration", reloadDuration)("hit", hit)("shieldBreak", shieldBreak, chance)(
      "shieldPierce", shieldPierce, chance)("damageShieldOnly", damageShieldOnly)("crit", crit)("stun", stun)(
      "slow", slow)("dot", dot)("instantKill", instantKill)("rscGain", rscGain)("cost", cost)(
      "buildDuration", buildDuration, notNegative)("unBuildDuration", unBuildDuration, notNegative)(
      "useCustomDesp", useCustomDesp)("desp", desp)("shootObjectRanged", shootObjectRanged)(
      "shootObjectMelee", shootObjectMelee)("unitAbilities", unitAbilities);
}

}  // namespace Vantor
