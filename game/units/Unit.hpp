#pragma once
// The base of every combat unit (attackers, defenders, heroes, towers): hit points and shield with regeneration
// and stagger, damage and healing, stun, slow, damage over time, grounding, buffs, the timed bonuses of player
// abilities, destruction back into the pool, and the stat getters. Units come from the object pool: Awake runs
// once per pooled object, Init each time the unit enters play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/units/AttackInstance.hpp"
#include "game/units/Buff.hpp"
#include "game/units/UnitStat.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Vantor {

class AnimatedDefender;
class UnitAnimation;
class UnitAudio;

class Unit : public engine::Component {
  ENGINE_COMPONENT(Unit)

  /// Target choice rule of scans.
  enum class _TargetPriority { Nearest = 0, Weakest = 1, Toughest = 2, First = 3, Random = 4 };

  int templateID = -1;  // the template it was made from; the key of every perk query
  int instanceID = -1;  // set when the unit is placed
  std::string unitName = "unit";
  std::string iconSprite;  // data-relative image path
  bool useCustomDesp = false;
  std::string desp;
  bool isCreep = false;  // set by UnitCreep at creation
  bool isTower = false;  // set by UnitTower at creation; switches the tower perk terms on
  float defaultHP = 10;
  float HP = 10;
  float HPRegenRate = 0;         // per second
  float HPStaggerDuration = 10;  // seconds after a hit without hit-point regeneration
  float currentHPStagger = 0;    // counts down every frame, may go negative
  float defaultShield = 0;       // 0: the unit has no shield
  float shield = 0;
  float shieldRegenRate = 1;
  float shieldStaggerDuration = 1;
  float currentShieldStagger = 0;
  int damageType = 0;  // index into the damage table
  int armorType = 0;   // index into the damage table
  float dodgeChance = 0;
  bool immuneToCrit = false;
  bool immuneToSlow = false;
  bool immuneToStun = false;
  bool immuneToDot = false;  // poison and other damage over time from attacks do not take hold
  engine::Ref<engine::GameObject> targetPoint;  // attackers aim at this object's transform
  float hitThreshold = 0.25f;                   // a projectile within this distance has arrived
  engine::Ref<engine::GameObject> healthBarPoint;
  std::vector<UnitStat> stats;  // one per level; entry 0 is the base
  int currentActiveStat = 0;
  engine::Ref<ShootObject> localShootObjectRanged;  // fallbacks found at creation
  engine::Ref<ShootObject> localShootObjectMelee;
  _TargetPriority targetPriority = _TargetPriority::Random;
  engine::Ref<engine::GameObject> turretObject;
  engine::Ref<engine::GameObject> barrelObject;  // carried, no behaviour
  std::vector<engine::Ref<engine::GameObject>> shootPoints;
  std::vector<engine::Ref<AnimatedDefender>> _shootPointAnimation;
  bool rotateTurretAimInXAxis = true;  // carried, no behaviour
  float delayBetweenShootPoint = 0;
  bool directionalTargeting = false;  // carried, no behaviour
  float dirScanAngle = 0;             // degrees about the vertical axis
  float dirScanFOV = 60;              // carried, no behaviour
  engine::Vec3 dirScanV{0, 0, 0};     // carried, no behaviour
  engine::Quat dirScanRot{1, 0, 0, 0};
  uint32_t maskTarget = 0;  // layers scanned for targets
  engine::Ref<engine::GameObject> scanDirT;  // carried, no behaviour
  engine::Ref<Unit> target;
  bool destroyed = false;
  bool stunned = false;
  float stunDuration = 0;  // remaining stun; the last writer wins
  float slowMultiplier = 1;
  /// Active slows, one entry per slow applied; expiry removes one entry equal to its own (equal entries cannot be
  /// told apart). Kept by value so that a slow allocates nothing once the list has held as many.
  std::vector<Slow> slowEffectList;
  std::vector<::Vantor::Buff> buffEffect;  // carried, no behaviour
  engine::Ref<engine::GameObject> destroyedEffObj;  // effect template spawned on destruction
  bool autoDestroyEff = true;
  float destroyEffDuration = 1;
  engine::Ref<engine::GameObject> thisObj;  // cached at creation
  engine::Ref<engine::GameObject> thisT;    // the object whose transform is the unit's own; cached at creation
  engine::Ref<engine::SpriteRenderer> _sprite;
  int _sortOrderModifier = 0;
  float _lastPositionX = 0;
  float _positionDiff = 0.001f;
  bool randomFlipping = false;
  engine::RoutineHandle flipRoutine;
  engine::Ref<engine::GameObject> flipT;
  /// Damage over time ticking now; shared with the routine dealing each one so a reset reaches it.
  std::vector<std::shared_ptr<Dot>> _activeDots;
  std::vector<::Vantor::Buff> activeBuffList;
  // The folded buff values: the strongest bonus and the strongest reduction of each stat.
  float bonusHealth = 0, bonusHealthRegen = 0, bonusProjectileAttackSpeed = 0, bonusProjectileAttackRange = 0,
        bonusProjectileAttackDamage = 0, bonusMeleeAttackSpeed = 0, bonusMeleeAttackDamage = 0,
        bonusDodgeChance = 0, bonusCritChance = 0, bonusMoveSpeed = 0;
  float reducedHealth = 0, reducedHealthRegen = 0, reducedProjectileAttackSpeed = 0,
        reducedProjectileAttackRange = 0, reducedProjectileAttackDamage = 0, reducedMeleeAttackSpeed = 0,
        reducedMeleeAttackDamage = 0, reducedDodgeChance = 0, reducedCritChance = 0, reducedMoveSpeed = 0;
  float moveSpeed = 3;
  float dmgABMul = 0;    // active player-ability damage bonuses (no getter reads it)
  float rangeABMul = 0;  // active player-ability range bonuses, added to the ranged range
  float cdABMul = 0;     // active player-ability cooldown bonuses (no getter reads it)
  engine::Ref<UnitAnimation> uAnimation;
  engine::Ref<UnitAudio> _unitAudio;

  // Engine hooks, in the order subclasses extend them.
  /// Creation: subclasses set isCreep/isTower and their layer first, then call this.
  void Awake() override;
  void Start() override {}
  void OnEnable() override {}
  void OnDisable() override {}
  /// Sprite sorting, regeneration and stagger countdown, on scaled frame time.
  void Update() override;
  /// Turns the shooter on every shoot point to face the current target (nothing without one).
  void TurnShootersToTarget();
  /// Steps the target priority by i, wrapping round.
  virtual void IterateTargetPriority(int i);
  /// Sets the scan direction in degrees about the vertical axis; turns an idle turret.
  virtual void ChangeScanAngle(int angle);
  /// Marks the unit dead, spawns the destruction effect and, if in play, hands it back to the pool after `delay`
  /// seconds of game time.
  virtual void Destroyed(float delay = 0);
  /// Remaining path distance (0 for units that do not walk).
  virtual float GetDistFromDestination() { return 0; }
  /// A tower being built or taken down (never for other units).
  virtual bool IsInConstruction() { return false; }

  // Identity and queries.
  bool IsCreep() const { return isCreep; }
  bool IsTower() const { return isTower; }
  bool IsDestroyed() const { return destroyed; }
  Unit* GetTarget() const { return target.get(); }
  void SetTarget(Unit* newTarget) { target = newTarget; }
  uint32_t GetTargetMask() const { return maskTarget; }
  /// stats[0] (a default record when the unit has none).
  const UnitStat& GetBaseStats() const;
  /// The current level's stat (a default record when the level is out of range).
  const UnitStat& CurrentStat() const;
  /// targetPoint's object when set, else the unit's own object.
  engine::GameObject* GetTargetT() const;
  /// Where floating texts rise from: just above GetTargetT().
  engine::Vec3 GetTextOverlayPos() const;

  /// Puts the unit into play (again): full hit points and shield, no stagger, buffs and slows reset.
  void Init();

  // Damage and healing.
  /// Applies a resolved attack; ignored when the unit is destroyed or the attack missed.
  void ApplyEffect(AttackInstance attInstance);
  /// Damage to hit points, destroying the unit at 0 or less (even when already destroyed).
  void ApplyDamage(float dmg);
  /// Takes hit points with feedback and stagger, without the destruction check. The shield is not touched.
  void DamageHP(float dmg);
  /// Heals up to full hit points.
  void RestoreHP(float value);

  // Status effects.
  /// Stuns for `duration` seconds from now, replacing any remaining stun, longer or shorter.
  void ApplyStun(float duration);
  /// Slows for slow.duration seconds; the factor is the smallest since no slow was active.
  void ApplySlow(Slow slow);
  /// Deals dot.value every dot.interval seconds, floor(duration / interval) times; ticks bypass shield and armour.
  void ApplyDot(Dot dot);
  /// Puts a flying creep on the ground creep layer for `duration` seconds; anything else is left alone.
  void ApplyGrounded(float duration);
  /// Forgets every slow: the factor is 1 again.
  void ResetSlow();
  /// 1 with no slow; otherwise the smallest factor met since the list was last empty (never rises meanwhile).
  void ResetSlowMultiplier();

  // Buffs.
  /// Applies a buff once (BuffImapct without frame-time scaling).
  void Buff(::Vantor::Buff buff) { BuffImapct(buff, false); }
  /// Heal, damage, dot, stun and grounding act on every call (scaled by frame time when overTime); the stat
  /// changes are added once.
  void BuffImapct(::Vantor::Buff buff, bool overTime);
  /// Removes an active buff and refolds the stats; unknown buffs are ignored.
  void UnBuff(::Vantor::Buff buff);
  /// Refolds the 20 buff fields from activeBuffList.
  void UpdateBuffStat();
  /// No active buffs and the 20 folded fields at 0.
  void ResetBuff();
  /// The 20 folded fields at 0; the active buffs stay listed.
  void ClearBuffStats();
  /// Equal duration, interval and value.
  static bool IsSameDot(const Dot& dotA, const Dot& dotB);

  // Timed player-ability bonuses; several activations add up.
  void ABBuffDamage(float value, float duration);
  void ABBuffRange(float value, float duration);
  void ABBuffCooldown(float value, float duration);

  // Stat getters (current level unless said otherwise).
  float GetFullHP() const;
  float GetFullShield() const;
  float GetHPRegenRate() const;
  float GetShieldRegenRate() const;
  float GetHPStaggerDuration() const;
  float GetShieldStaggerDuration() const;
  float GetMeleeDamageMin() const;
  float GetMeleeDamageMax() const;
  float GetMeleeCoolDown() const;
  float GetProjectileDamageMin() const;
  float GetProjectileDamageMax() const;
  float GetProjectileCoolDown() const;
  float GetMoveSpeed() const;
  float GetProjectileRange() const;
  float GetMeleeTargetingRange() const;
  float GetMeleeCombatRange() const;
  float GetRangeMin() const;
  float GetAOERadius() const;
  float GetHit() const;
  float GetDodge() const;
  float GetCritChance() const;
  float GetCritMultiplier() const;
  float GetShieldBreak() const;
  float GetShieldPierce() const;
  bool DamageShieldOnly() const;
  /// For a tower a perk-adjusted copy; for any other unit the current level's record as it is.
  ::Vantor::Stun GetStun() const;
  ::Vantor::Slow GetSlow() const;
  ::Vantor::Dot GetDot() const;
  ::Vantor::InstantKill GetInstantKill() const;
  int GetShootPointCount() const { return static_cast<int>(shootPoints.size()); }
  engine::Ref<ShootObject> GetShootObjectRanged() const;
  engine::Ref<ShootObject> GetShootObjectMelee() const;
  const std::vector<int>& GetResourceGain() const { return CurrentStat().rscGain; }
  const std::string& GetDespGeneral() const { return desp; }

  // Tower perk terms (0 for any other unit, and while no perk applies).
  float GetPerkMulHP() const;
  float GetPerkMulHPRegen() const;
  float GetPerkMulHPStagger() const;
  float GetPerkMulShield() const;
  float GetPerkMulShieldRegen() const;
  float GetPerkMulShieldStagger() const;
  float GetPerkMulMeleeDamage() const;
  float GetPerkMulMeleeCooldown() const;
  float GetPerkMulProjectileDamage() const { return 0; }
  float GetPerkMulClipSize() const;
  float GetPerkMulReloadDuration() const;
  float GetPerkMulRange() const;
  float GetPerkMulAOERadius() const;
  float GetPerkModHit() const;
  float GetPerkModDodge() const;
  float GetPerkModCritChance() const;
  float GetPerkModCritMul() const;
  float GetPerkModShieldBreak() const;
  float GetPerkModShieldPierce() const;

  // Presentation (UnitPresentation.cpp). Animation hooks do nothing and answer 0 without a UnitAnimation; sound
  // hooks do nothing without a UnitAudio.
  void StartIdle() { PlayAnimIdle(); }
  void PlayAnimIdle();
  void StartMovement(float speed) { PlayAnimMovement(speed); }
  void PlayAnimMovement(float speed);
  void StartSpawn() {}
  void PlayAnimSpawn() {}
  void StartHit() {}
  void PlayAnimHit() {}
  void StartConstruct() {}
  void PlayAnimConstruct() {}
  void StartDeconstruct() {}
  void PlayAnimDesconstruct() {}
  float StartReachedDestination() { return PlayAnimReachedDestination(); }
  float PlayAnimReachedDestination() { return 0; }
  /// Sound, then animation; each answers the animation's delay to the strike (or release, or bite).
  float StartAttackMelee();
  float StartAttackProjectile();
  float StartCannibalism();
  float PlayAnimAttackMelee();
  float PlayAnimAttackProjectile();
  float PlayAnimAttackCannibalism();
  /// On an active object: the death sound and the death state (overriding the lock); answers 3, or 0 without a
  /// UnitAnimation or when inactive.
  float StartDestroyed();
  float PlayAnimDestroyed();
  void PlayAnimByName(const std::string& name);
  float GetAnimLength();
  void PlayAudioAttackMelee();
  void PlayAudioAttackProjectile();
  void PlayAudioAttackCannibalism();
  void PlayAudioDie();
  void PlayAudioSpawn();
  void PlayAudioMove();
  void PlayAudioBuild();
  void PlayAudioUpgrade();
  void SetUnitAnimation(UnitAnimation* animation);
  void SetUnitAudio(UnitAudio* audio);
  /// _sprite = the first sprite renderer below the unit; flipT defaults to that sprite's object.
  void InitializeSprites();
  /// Sorting order -trunc(z * 100 + _sortOrderModifier), z the unit's world z.
  void SortSprite();
  /// Faces the target, or the way the unit moves; a unit standing exactly still starts looking round at random.
  void FlipSprite();
  /// Ends random looking round, then ApplyFlip.
  void ManualFlip(bool flip);
  /// Mirrors flipT (negative x scale) or unmirrors it.
  void ApplyFlip(bool flip);
  /// Every 3 s of game time, faces a random way.
  engine::Routine RecurringRandomFlip();

  // Targeting and the ranged attack cycle (UnitTargeting.cpp).
  /// ScanForTarget at once, then every 0.1 s of game time while the object is active.
  engine::Routine ScanForTargetRoutine();
  /// Keeps a live target within range; otherwise picks one in range (beyond minRange) by targetPriority.
  void ScanForTarget();
  /// Fires from every animated shoot point each cycle of GetProjectileCoolDown() seconds while there is a target;
  /// runs until the object is deactivated.
  engine::Routine TurretRoutine();
  /// When `effect` is set: a pooled copy at the parent's position, with the unit's rotation, made the parent's
  /// child; handed back after autoDestroyTime seconds (never when negative). The copy, or nullptr.
  engine::GameObject* SpawnEffectObject(const engine::GameObject* effect, engine::GameObject* effectParent,
                                        float autoDestroyTime);

  // Special abilities (UnitAbilities.cpp).
  /// Readies every ability of the base stat and casts the Continuous ones of level 0.
  void StartAbility();
  /// Casts the Continuous abilities of exactly level `currentLevel` (a hero's level-up).
  void StartAbilityAtLevel(int currentLevel);
  /// Casts `abilityObject` once it finds a target (when it needs one) and the unit is free; a PeriodicAOE ability
  /// casts again every coolDown seconds.
  engine::Routine AOEAbilityRoutine(float coolDown, engine::Ref<engine::GameObject> abilityObject);
  /// A pooled instance of `abilityObject` initialised with this unit as caster, placed (and attached) at its
  /// position transform; nullptr when the object carries no ability. Valid during this call only.
  Unit_Ability* SpawnUnit_Ability(const engine::GameObject* abilityObject);
  /// Makes the pool of the casts of `ability` (this unit's own copy; none for an ability that replaces attacks and
  /// is never cast) and the pools its casts take from.
  static void PrepareAbilityPools(const Unit_Ability& ability);

  void Reflect(engine::Fields& f) override;

 private:
  enum class ABKind { Damage, Range, Cooldown };
  struct ABGrant {
    ABKind kind;
    float value;
    int serial;
    engine::RoutineHandle routine;
  };
  struct DotTicker {
    std::shared_ptr<::Vantor::Dot> dot;
    engine::RoutineHandle routine;
  };

  engine::Routine StunRoutine();
  engine::Routine SlowRoutine(::Vantor::Slow slow);
  engine::Routine DotRoutine(std::shared_ptr<::Vantor::Dot> dot);
  engine::Routine GroundedRoutine(float duration);
  engine::Routine ABBuffRoutine(ABKind kind, float value, float duration, int serial);
  void StartABBuff(ABKind kind, float value, float duration);
  /// Starts a routine of this unit; nothing (and a "none" handle) while the unit is out of play.
  engine::RoutineHandle StartRoutine(engine::Routine routine);
  engine::Routine DestroyRoutine(float delay);
  /// Takes a ranged shot from the pool at the shooter's shoot point and launches the resolved attack.
  void FireShot(const AttackInstance& attInstance, AnimatedDefender& shooter);
  float& ABField(ABKind kind);
  /// Forgets dots and player-ability bonuses whose routines were stopped by a deactivation.
  void DropStoppedRoutines();
  void ShowText(const std::string& text, const engine::Color& color);
  /// The perk term for a tower; 0 for every other unit.
  float TowerTerm(float perkValue) const { return isTower ? perkValue : 0; }

  std::vector<ABGrant> abGrants_;
  std::vector<DotTicker> dotTickers_;
  /// Dot records no list holds any more, reused by the next dot so that a steady fight does not allocate.
  std::vector<std::shared_ptr<::Vantor::Dot>> spareDots_;
  std::vector<engine::RoutineHandle> groundings_;
  int nextGrantSerial_ = 0;
};

ENGINE_ENUM_NAMES(Unit::_TargetPriority, {{Unit::_TargetPriority::Nearest, "Nearest"},
                                         {Unit::_TargetPriority::Weakest, "Weakest"},
                                         {Unit::_TargetPriority::Toughest, "Toughest"},
                                         {Unit::_TargetPriority::First, "First"},
                                         {Unit::_TargetPriority::Random, "Random"}})

}  // namespace Vantor
