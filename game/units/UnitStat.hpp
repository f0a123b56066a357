#pragma once
// One level of a unit's combat values. A unit holds one per upgrade level and reads the entry of its current level.
// Times in seconds, distances in world units, chances 0..1.
#include <string>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"
#include "game/units/Critical.hpp"
#include "game/units/Dot.hpp"
#include "game/units/InstantKill.hpp"
#include "game/units/Slow.hpp"
#include "game/units/Stun.hpp"

class Unit_Ability;

namespace Vantor {

class ShootObject;

struct UnitStat {
  float meleeDamageMin = 5;
  float meleeDamageMax = 6;
  float meleeCoolDown = 1;
  float projectileDamageMin = 5;
  float projectileDamageMax = 6;
  float projectileCoolDown = 1;     // time between ranged attack cycles
  float projectileRange = 10;       // ranged attack and scan range
  float meleeTargetingRange = 2;    // a melee target is acquired within this
  float meleeCombatRange = 0.5f;    // distance at which melee combat takes place
  float minRange = 0;               // scans ignore targets at this distance or nearer
  float aoeRadius = 0;              // splash radius of a hit, and of area towers
  float clipSize = -1;              // carried and modified by perks; no attack cycle consumes it
  float reloadDuration = 2;         // carried and modified by perks; no attack cycle consumes it
  float hit = 1;                    // hit chance before the target's dodge is subtracted
  float shieldBreak = 0;            // chance that a hit destroys the target's shield for good
  float shieldPierce = 0;           // chance that a hit bypasses the target's shield
  bool damageShieldOnly = false;    // attacks only damage shields, never hit points
  Critical crit;
  Stun stun{0, 0};
  Slow slow{0, 0};
  Dot dot{0, 0, 0};
  InstantKill instantKill{0, 0};
  /// Special abilities; only the first level's list is used. Entries are the unit's own instances once it exists.
  std::vector<engine::Ref<Unit_Ability>> unitAbilities;
  std::vector<int> rscGain;  // one amount per resource type
  std::vector<int> cost;     // one amount per resource type: the price of this level
  float buildDuration = 1;
  float unBuildDuration = 1;
  engine::Ref<ShootObject> shootObjectRanged;  // shared template, never changed
  engine::Ref<ShootObject> shootObjectMelee;   // shared template, never changed
  bool useCustomDesp = false;
  std::string desp;

  /// A fresh record taking over only the fields perk modifiers read (the projectile damage and cooldown, the
  /// melee ranges and useCustomDesp keep their defaults); the effect records are cloned, the lists copied, and
  /// the ability entries still name the same abilities.
  UnitStat Clone() const;

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
