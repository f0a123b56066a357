#pragma once
// One attack of one unit on one target: resolved when it is launched (hit or miss, damage, the split between
// shield and hit points, effects), carried by the shoot object and applied by the target when it lands.
#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/units/Buff.hpp"
#include "game/units/Dot.hpp"
#include "game/units/Slow.hpp"
#include "game/units/Stun.hpp"

class Unit_Ability;

namespace Vantor {

class Unit;
class FPSWeapon;

struct AttackInstance {
  bool processed = false;          // resolution has run; Process() does nothing a second time
  engine::Ref<FPSWeapon> srcWeapon;  // nothing in the game sets it
  engine::Ref<Unit> srcUnit;       // the attacker
  engine::Ref<Unit> tgtUnit;       // the target
  engine::Vec3 impactPoint{0, 0, 0};  // where it landed; set by the shoot object on hit
  bool missed = false;
  bool critical = false;
  bool destroy = false;  // the attack kills the target
  bool stunned = false;  // apply `stun`
  bool slowed = false;   // apply `slow`
  bool dotted = false;   // apply `dot`
  bool instantKill = false;
  bool breakShield = false;
  bool pierceShield = false;
  float damage = 0;       // rolled damage after critical hit and armour (the floating text)
  float damageHP = 0;     // taken from hit points
  float damageShield = 0; // taken from the shield
  float damageDrain = 0;  // hit points moved to (+) or taken from (-) the attacker on hit
  bool ranged = true;     // projectile damage values, else melee
  Stun stun;
  Slow slow;
  Dot dot;
  engine::Ref<Unit_Ability> Ability;  // the special ability that made the attack, if any

  AttackInstance() = default;
  AttackInstance(engine::Ref<Unit> sUnit, engine::Ref<Unit> tUnit);
  /// An ability attack, resolved at once from the ability's buff and life drain (see Process_Ability).
  AttackInstance(engine::Ref<Unit> sUnit, engine::Ref<Unit> tUnit, engine::Ref<Unit_Ability> ability,
                 const Buff& abilityBuff, float drainHP);

  /// Resolves a unit's attack once, reading both units as they are now; without a source unit it keeps the
  /// values its creator gave it. Draws from the shared generator.
  void Process();
  /// Resolves an ability attack: damage from the buff's reducedHealth scaled by the target's armour, the stun and
  /// damage over time the buff carries, no hit, critical or shield handling. Does not mark it processed.
  void Process_Ability(engine::Ref<Unit_Ability> ability, const Buff& abilityBuff, float drainHP);

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
