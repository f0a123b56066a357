#pragma once
// The bonuses bought perks give one player ability (abilityID), or every ability (the perk manager's global
// modifier, abilityID -1). cost, cooldown and aoeRadius are fractions replaced by the last perk bought; the effect
// terms add up. A new modifier gives nothing.
#include "game/abilities/AbilityEffect.hpp"

namespace Vantor {

struct PerkAbilityModifier {
  int abilityID = -1;
  /// Price and cooldown reductions and the radius bonus, as fractions.
  float cost = 0, cooldown = 0, aoeRadius = 0;
  /// Effect terms, read field by field by the ability queries.
  AbilityEffect effects;
};

}  // namespace Vantor
