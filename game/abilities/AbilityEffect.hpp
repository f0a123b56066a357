#pragma once
// What a player ability does to the units it reaches: direct damage, a stun chance, a slow and damage over time to
// hostile units; timed damage, range and cooldown bonuses and healing to towers. Also the shape of an ability
// perk's effect bonuses. A new record does nothing.
#include "engine/core/Fields.hpp"
#include "game/units/Dot.hpp"
#include "game/units/Slow.hpp"

namespace Vantor {

struct AbilityEffect {
  /// Seconds a stun and the tower bonuses last; a clone gives the slow and the dot this length too.
  float duration = 0;
  float damageMin = 0, damageMax = 0;
  /// Chance in [0, 1] to stun each hostile unit.
  float stunChance = 0;
  Slow slow{0, 0};
  Dot dot{0, 0, 0};
  /// Fractions added to a tower's damage, range and cooldown multipliers for `duration`.
  float damageBuff = 0, rangeBuff = 0, cooldownBuff = 0;
  /// Hit points restored to each tower, drawn from this range.
  float HPGainMin = 0, HPGainMax = 0;

  /// A copy with its own slow and dot, both lasting `duration`.
  AbilityEffect Clone() const;
  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
