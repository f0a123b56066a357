#include "game/units/UnitStat.hpp"

#include "engine/core/Fields.hpp"
#include "game/units/ShootObject.hpp"

namespace Vantor {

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
  f("meleeDamageMin", meleeDamageMin)("meleeDamageMax", meleeDamageMax)("meleeCoolDown", meleeCoolDown, engine::Range::NonNegative())(
      "projectileDamageMin", projectileDamageMin)("projectileDamageMax", projectileDamageMax)(
      "projectileCoolDown", projectileCoolDown, engine::Range::NonNegative())("projectileRange", projectileRange, engine::Range::NonNegative())(
      "meleeTargetingRange", meleeTargetingRange, engine::Range::NonNegative())("meleeCombatRange", meleeCombatRange, engine::Range::NonNegative())("minRange", minRange, engine::Range::NonNegative())(
      "aoeRadius", aoeRadius, engine::Range::NonNegative())("clipSize", clipSize)("reloadDuration", reloadDuration)("hit", hit)(
      "shieldBreak", shieldBreak, engine::Range::Between(0, 1).Clamped())(
      "shieldPierce", shieldPierce, engine::Range::Between(0, 1).Clamped())("damageShieldOnly", damageShieldOnly)("crit", crit)(
      "stun", stun)("slow", slow)("dot", dot)("instantKill", instantKill)(
      "rscGain", rscGain)("cost", cost)("buildDuration", buildDuration, engine::Range::NonNegative())("unBuildDuration", unBuildDuration, engine::Range::NonNegative())("useCustomDesp", useCustomDesp)(
      "desp", desp)("shootObjectRanged", shootObjectRanged)("shootObjectMelee", shootObjectMelee);
  // unitAbilities joins the description once its target type exists (a reference field needs its complete type).
}

}  // namespace Vantor
