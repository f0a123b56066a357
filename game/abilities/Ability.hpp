#pragma once
// A player ability: what it costs in energy, how long it cools down, how its target is picked, and what it does
// when it fires. The table's records are templates; each level works on clones (AbilityManager::Init). A backpack
// ability is the same record with backPackAbility set: each use also takes one stored item of `itemKey`.
#include <string>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/abilities/AbilityEffect.hpp"
#include "game/core/VantorItem.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

/// Which units a single-unit pick may land on.
enum class _TargetType { Hostile = 0, Friendly = 1, Hybrid = 2 };
ENGINE_ENUM_NAMES(_TargetType,
                  {{_TargetType::Hostile, "Hostile"}, {_TargetType::Friendly, "Friendly"}, {_TargetType::Hybrid, "Hybrid"}})

class Ability : public VantorItem {
 public:
  /// Left out of every level's ability list.
  bool disableInAbilityManager = false;
  /// Energy before the perk reduction.
  int cost = 10;
  /// Seconds of cooldown after each use, before the perk reduction.
  float cooldown = 10;
  /// Seconds of cooldown left; above 0 while cooling down.
  float currentCD = 0;
  /// The player picks a point (or a unit) first; false fires at once over the whole map.
  bool requireTargetSelection = true;
  /// The pick must be a unit of `targetType`, and only that unit is affected.
  bool singleUnitTargeting = false;
  bool backPackAbility = false;
  /// The item ID ("Life", "Coin", ...) whose stored count a backpack ability uses.
  std::string itemKey;
  _TargetType targetType = _TargetType::Hostile;
  /// Uses allowed per level; below 1 is unlimited.
  int maxUseCount = -1;
  int usedCount = 0;
  /// Uses left, -1 for unlimited; set by Init, read by the ability bar.
  int usedRemained = 0;
  /// Player life given on each use.
  int lifeGain = 0;
  /// Amount of the first resource given on each use.
  int resourceGain = 0;
  /// Apply `effect` to units when the ability fires.
  bool useDefaultEffect = true;
  AbilityEffect effect;
  /// Radius of the affected area in world units, before the perk bonus.
  float aoeRadius = 2;
  /// Seconds of game time between firing and the effect.
  float effectDelay = 0.25f;
  /// The ability's own target marker; none uses the manager's default marker.
  engine::Ref<engine::GameObject> indicator;
  /// Effect object placed at the target point when the ability fires (a reinforcement drop, a flash).
  engine::Ref<engine::GameObject> effectObj;
  /// The effect object goes back to the pool after destroyEffectDuration seconds.
  bool destroyEffectObj = true;
  float destroyEffectDuration = 1.5f;
  /// The description is the authored text instead of the generated one.
  bool useCustomDesp = false;
  std::string desp;
  std::string despMaori;

  /// Uses left for the level; makes the ability's own marker a copy under the ability manager and the pool of its
  /// effect object.
  void Init();
  /// Counts the use, starts the cooldown on the ability manager and places the effect object at `pos`.
  void Activate(const engine::Vec3& pos);
  /// The first refusal that applies ("Insufficient Energy", "Ability is on cooldown", "Usage limit exceed"), or "".
  std::string IsAvailable() const;
  /// A copy with its own effect record.
  Ability Clone() const;
  /// Energy price after the perk reduction.
  float GetCost() const;
  /// Cooldown in seconds after the perk reduction.
  float GetCooldown() const;
  /// Radius in world units after the perk bonus.
  float GetAOERadius() const;
  /// A new effect record with the perk bonuses of this ability applied.
  AbilityEffect GetActiveEffect() const;
  /// The tooltip: the authored text, or lines built from the active effect, in the selected language.
  std::string GetDesp() const;

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
