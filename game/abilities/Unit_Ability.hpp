#pragma once
// A special ability of a unit: a pooled object that, once cast at its caster, acts on the units in an area around
// it. It applies a buff once (PeriodicAOE), every frame (Continuous) or periodically to each unit in the area
// (PeriodicPerUnit, PeriodicAndPerUnit); shows effect objects on the area and on each affected unit; may spawn
// attackers over a duration and launch a sub-ability; and ends after its duration, back into the pool.
// AttackReplacement abilities are never cast: they replace a creep's ordinary attack.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/units/Buff.hpp"

namespace Vantor {
class Unit;
class UnitCreep;
}  // namespace Vantor

class Unit_Ability : public engine::Component {
  ENGINE_COMPONENT(Unit_Ability)

  enum class Timing { Continuous = 0, PeriodicAOE = 1, PeriodicPerUnit = 2, AttackReplacement = 3,
                      PeriodicAndPerUnit = 4 };
  enum class TargetType { Attacker = 0, Defender = 1 };
  enum class TargetAreaType { Sphere = 0, Box = 1, Capsule = 2 };

  /// Radius of the target check before casting.
  float TargetRange = 0;
  /// Sphere: radius x. Box: half extents. Capsule: ends at +-x along world x, radius z. Also the spawn scatter (x).
  engine::Vec3 EffectSizeAsRadius{0, 0, 0};
  TargetAreaType EffectAreaType = TargetAreaType::Sphere;
  TargetType EffectTargetType = TargetType::Attacker;
  /// With Attacker: flying attackers too.
  bool IncludeFlyingUnits = false;
  /// Layers the area sees; set at creation from the target type.
  uint32_t _effectLayerMask = 0;
  /// Affect dead units instead of live ones.
  bool TargetDeadUnits = false;
  /// A unit qualifies only when its full hit points minus its hit points reach this.
  int MinimumHealthLost = 0;
  bool IncludeSelf = true;
  /// Chance (0..1) of each periodic per-unit application.
  float ChanceToHit = 1;
  /// Place the ability at the caster's nested child named "AbilityPoint".
  bool UseAbilityPoint = false;
  /// Offset of the area centre from the ability.
  engine::Vec3 EffectCenter{0, 0, 0};
  engine::Ref<engine::GameObject> AbilityPositionTransform;
  engine::Ref<Vantor::Unit> _UnitCastingAbility;
  /// Shoot object template fired when the ability replaces an attack.
  engine::Ref<engine::GameObject> AttackObject;
  /// The caster may use it; false while it cools down.
  bool IsAvailable = true;
  std::string AttackAnimName;
  float AttackAnimLength = 0;   // seconds
  float AttackAnimHitTime = 0;  // seconds into the animation
  /// Hit points an attack that uses it moves to the attacker.
  float DrainHP = 0;
  /// Seconds between casts, and between periodic per-unit applications.
  float EffectCoolDown = 0;
  /// Lifetime of a cast, seconds; 0 keeps a Continuous cast alive.
  float EffectAreaDuration = 0;
  /// Seconds before a per-unit effect object goes back to the pool.
  float EffectUnitDuration = 0;
  Timing EffectTiming = Timing::Continuous;
  /// Cast only when a target is within TargetRange.
  bool TargetRequired = false;
  /// False: the instance casts itself whenever it is enabled.
  bool ActivatedByCharacter = true;
  /// A cast instance moves with its caster.
  bool AttachToParent = true;
  engine::Ref<engine::GameObject> EffectAreaTemplate;
  engine::Ref<engine::GameObject> EffectUnitTemplate;
  /// When set, per-unit effect objects fly to the ability (drawn out of the affected units).
  engine::Ref<engine::GameObject> EffectMoveToPosition;
  /// Sound descriptor played at the cast (a data path).
  std::string EffectAudio;
  /// Attackers spawned by a PeriodicAOE cast: template, how many, over how many seconds.
  engine::Ref<Vantor::UnitCreep> UnitTemplate;
  int UnitCount = 0;
  float SpawnDuration = 0;
  Vantor::Buff AbilityBuff;
  engine::Ref<Unit_Ability> SubAbility;
  /// Seconds after the cast; negative: no sub-ability at the cast.
  float spawnSubAbilityTime = 0;
  /// Stat level from which the caster uses it.
  int minimumStatLevel = 0;
  engine::Ref<engine::GameObject> _aoeEffect;
  std::vector<engine::Ref<Vantor::Unit>> _targetList;
  /// Effect objects of the running cast; entry 0 is the area effect.
  std::vector<engine::Ref<engine::GameObject>> _targetEffectList;
  bool _started = false;

  /// Layer mask from the target type; settings that would make a routine spin every frame are clamped (warned).
  void Awake() override;
  /// Defaults the position transform; casts itself when ActivatedByCharacter is false.
  void OnEnable() override;
  /// Ready again, not started; its routines stop with the object.
  void OnDisable() override;
  /// Moves drawn-out effects towards the ability when EffectMoveToPosition is set.
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// Takes `unitCasting` as the caster and finds where the ability is placed.
  void Init(Vantor::Unit* unitCasting);
  void ResetAbility() { IsAvailable = true; }
  /// Makes the pools a cast takes from (its effect objects, the attackers it spawns, the shot that replaces an
  /// attack), a few copies each; pools that exist are left as they are.
  void PreparePools() const;
  /// Starts the cast (nothing when already started or inactive).
  void StartAOE();
  /// Stops the cast, hands every effect object back and returns the instance to the pool.
  void EndAOE();
  /// The caster becomes `unitCasting`; the number of valid units within TargetRange.
  int FindInitialTargets(Vantor::Unit* unitCasting);
  /// Valid units within `radius` of the ability (also replaces _targetList). Pointers valid during this call only.
  const std::vector<Vantor::Unit*>& GetTargetsInRadius(float radius);
  /// Valid units in the authored area.
  const std::vector<Vantor::Unit*>& GetTargetsInRange();
  const std::vector<Vantor::Unit*>& GetTargetsInRange(const engine::Vec3& effectPosition,
                                                      const engine::Vec3& effectSize, uint32_t targetLayer);
  bool IsTargetValid(const Vantor::Unit* unitToValidate) const;
  static bool UnitLostEnoughHealth(const Vantor::Unit& unitToCheck, int minHealthLost);
  /// The units newly in the area since the last query; units that left lose their effect object.
  const std::vector<Vantor::Unit*>& UpdateTargetList();
  void AddAffectedUnit(Vantor::Unit& unitToAdd);
  /// A pooled effect object on `affectedObject` at `positionOffset` (not parented when targetDeadUnits).
  static engine::GameObject* AddEffect(const engine::GameObject* effectTemplate, engine::GameObject* affectedObject,
                                       const engine::Vec3& positionOffset, bool targetDeadUnits);
  void RemoveEffect(engine::GameObject* effectToRemove);
  void RemoveUnitEffect(Vantor::Unit& unitToRemove);
  bool UnitInTargetList(const Vantor::Unit* unitToCheck) const;
  void PlayAudio();

 private:
  engine::Routine DelayedEnd(float delay);
  engine::Routine ContinuousRoutine();
  engine::Routine TargetRefresher();
  engine::Routine PerUnitRoutine();
  engine::Routine PerUnitApplication(engine::Ref<Vantor::Unit> unit, float delay);
  engine::Routine SpawnRoutine(int count, engine::Ref<Vantor::UnitCreep> kind, float duration);
  engine::Routine SubAbilityRoutine(float delay);
  engine::Vec3 Position() const;

  // Kept between queries so that a steady area allocates nothing. found_ is what the last query answered: read it
  // within the call that asked, never later (its units may be gone).
  std::vector<Vantor::Unit*> found_;
  std::vector<Vantor::Unit*> previous_;
  std::vector<engine::Ref<Vantor::Unit>> newcomers_;
};

/// The ability a stat's entry names, or nullptr when the entry is gone or names some other component.
inline Unit_Ability* AbilityOf(const engine::Ref<Unit_Ability>& entry) {
  return dynamic_cast<Unit_Ability*>(entry.GetObject());
}

ENGINE_ENUM_NAMES(Unit_Ability::Timing, {{Unit_Ability::Timing::Continuous, "Continuous"},
                                         {Unit_Ability::Timing::PeriodicAOE, "PeriodicAOE"},
                                         {Unit_Ability::Timing::PeriodicPerUnit, "PeriodicPerUnit"},
                                         {Unit_Ability::Timing::AttackReplacement, "AttackReplacement"},
                                         {Unit_Ability::Timing::PeriodicAndPerUnit, "PeriodicAndPerUnit"}})
ENGINE_ENUM_NAMES(Unit_Ability::TargetType, {{Unit_Ability::TargetType::Attacker, "Attacker"},
                                             {Unit_Ability::TargetType::Defender, "Defender"}})
ENGINE_ENUM_NAMES(Unit_Ability::TargetAreaType, {{Unit_Ability::TargetAreaType::Sphere, "Sphere"},
                                                 {Unit_Ability::TargetAreaType::Box, "Box"},
                                                 {Unit_Ability::TargetAreaType::Capsule, "Capsule"}})
