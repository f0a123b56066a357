#pragma once
// The bonuses bought perks give one tower template (templateID), or every tower (the perk manager's global
// modifier, templateID -1). Hit-point and shield terms and stat terms add to a tower's values; buildCost and
// upgradeCost are price reductions as fractions. A new modifier gives nothing: every term is 0.
#include "game/units/UnitStat.hpp"

namespace Vantor {

struct PerkTowerModifier {
  int templateID = -1;
  float HP = 0, HPRegen = 0, HPStagger = 0, shield = 0, shieldRegen = 0, shieldStagger = 0;
  float buildCost = 0, upgradeCost = 0;
  /// Stat terms, read field by field by the tower queries.
  UnitStat stats = NoBonusStats();

  /// A stat record whose every field a tower query reads is 0.
  static UnitStat NoBonusStats() {
    UnitStat none;
    none.meleeDamageMin = 0;
    none.meleeCoolDown = 0;
    none.clipSize = 0;
    none.reloadDuration = 0;
    none.projectileRange = 0;
    none.aoeRadius = 0;
    none.hit = 0;
    none.crit.chance = 0;
    none.crit.dmgMultiplier = 0;
    return none;
  }
};

}  // namespace Vantor
