#pragma once
// The moving kind of unit: attackers sent down the paths by the spawner, defenders sent to a rally point by
// barracks, and heroes. Set up by Init each time it is taken from the pool; walks from waypoint to waypoint with its
// own sideways offset (across a walkable platform, along the course planned round its towers); costs life when it
// reaches the end; pays out and may release other creeps when it dies.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/SubPath.hpp"
#include "game/units/Unit.hpp"

class Barracks;
class Unit_Ability;

namespace Vantor {

class PathTD;

/// Role of a creep: Offense fights defenders, Support helps its own side, Defense is on the player's side.
enum class _CreepType { Default = 0, Offense = 1, Support = 2, Defense = 3 };
ENGINE_ENUM_NAMES(_CreepType, {{_CreepType::Default, "Default"},
                               {_CreepType::Offense, "Offense"},
                               {_CreepType::Support, "Support"},
                               {_CreepType::Defense, "Defense"}})

class UnitCreep : public Unit {
  ENGINE_COMPONENT(UnitCreep)
  _CreepType type = _CreepType::Default;
  /// The Maori display name and description (unitName and desp are the English ones).
  std::string nameMaori;
  std::string despMaori;
  /// Wave that spawned the creep.
  int waveID = 0;
  /// Flying layer; not blocked by defenders.
  bool flying = false;
  /// Above 0: the creep feeds on dead bodies.
  float CannibalLifeDrain = 0;
  engine::Ref<engine::GameObject> CannibalismEffect;
  float CannibalismEffectDuration = 0;
  /// An Offense or Defense creep with a target does not walk.
  bool stopToAttack = false;
  /// Life the player loses when this creep reaches the end of its path.
  int lifeCost = 1;
  /// Life the player gains when this creep is killed.
  int lifeValue = 0;
  /// Per resource type: the kill reward is drawn from valueRscMin (inclusive) to valueRscMax (exclusive).
  std::vector<int> valueRscMin;
  std::vector<int> valueRscMax;
  /// Experience given to the hero manager on a kill.
  int experienceReward = 0;
  /// Pounamu awarded on a kill with chance pounamuRewardChance (0..1).
  int pounamuReward = 0;
  float pounamuRewardChance = 1.0f;
  /// Creep kind released when this one dies, how many, and their share of its base hit points and shield.
  engine::Ref<UnitCreep> spawnUponDestroyed;
  int spawnUponDestroyedCount = 0;
  float spawnUnitHPMultiplier = 0.5f;
  /// Sideways offset from the path line, added to every waypoint walked to.
  engine::Vec3 pathDynamicOffset{0, 0, 0};
  /// The path walked.
  engine::Ref<PathTD> path;
  /// Points of the current section (distance estimate and re-routing); shared with the path, never null.
  std::shared_ptr<const std::vector<engine::Vec3>> subPath = std::make_shared<const std::vector<engine::Vec3>>();
  /// Index of the waypoint being walked to, and into subPath.
  int waypointID = 1;
  int subWaypointID = 0;
  /// Boss: its death wins the level.
  bool _isBoss = false;
  engine::Vec3 lastPosition{0, 0, 0};
  /// An ordered march (defenders sent to a rally point) is in progress.
  bool moving = false;
  /// May walk; cleared while casting and at death.
  bool canMove = true;
  bool isAttacking = false;
  bool movingToMeleeRange = false;
  /// Estimated walking distance left to the end of the path.
  float distFromDestination = 0;
  /// A defender chosen by the player.
  bool IsSelected = false;
  /// The barracks that fielded this defender.
  engine::Ref<Barracks> _parentBarracks;
  /// Floating Pounamu indicator template, shown on a Pounamu award.
  engine::Ref<engine::GameObject> _pounamuEffectTemplate;

  /// Creation (once per pooled object): creep flag, layer by role, the unit's creation, a collider if none.
  void Awake() override;
  void Start() override {}
  /// Subscribes to course changes of platform crossings.
  void OnEnable() override;
  /// Unsubscribes and drops the target.
  void OnDisable() override;
  /// The unit's own step, then the walk along the path.
  void Update() override;
  /// Death: the win for a boss, rewards, released creeps, the spawner's count, then back to the pool.
  void Destroyed(float delay = 0) override;
  float GetDistFromDestination() override { return distFromDestination; }
  /// Called by Init after the base initialisation; heroes extend it.
  virtual void SecondInit() {}
  void Reflect(engine::Fields& f) override;

  /// Sets the creep up for a new life on path `p` with instance id `ID` in wave `wID`. `parentUnit` is the dying
  /// creep that released this one (it continues from the parent's waypoint with a share of its base hit points),
  /// or nullptr. Valid pointers only for this call.
  void Init(PathTD* p, int ID, int wID, UnitCreep* parentUnit);
  /// One frame's step towards point + pathDynamicOffset; true when already there.
  bool MoveToPoint(const engine::Vec3& point);
  /// End of the path: life cost, the spawner's count, OnCreepDestination; gone next frame, or round again.
  void ReachDestination();
  /// Dies (with the full death handling) after `delay` seconds of game time.
  void DestroySelf(float delay);
  /// Fresh estimate of the walking distance left.
  float CalculateDistFromDestination() const;
  /// Distance to the waypoint being walked to, plus the offset.
  float GetDistanceFromPathEnd() const;
  engine::Vec3 GetPathDynamicOffset() const { return pathDynamicOffset; }
  void SetOffset(const engine::Vec3& v) { pathDynamicOffset = v; }
  void StartMoving() { moving = true; }
  void StopMoving() { moving = false; }
  /// A crossing of this creep's path at the waypoint it walks to has a new course: re-route.
  void OnSubPathChanged(SubPath* s);
  void ResetSubPath(SubPath& s);
  void SetSubPath(std::vector<engine::Vec3> pathList);
  /// The point walked to now: the next point of subPath while crossing a walkable platform, else the waypoint.
  engine::Vec3 GetWalkTarget(const PathTD& walked) const;
  /// Shows the floating Pounamu indicator for `pounamuReward`.
  void PounamuEffect(int pounamuReward);
  void SetBarrack(const engine::Ref<Barracks>& b) { _parentBarracks = b; }
  /// Defenders only: chosen by the player, or no longer.
  void Select();
  void UnSelect();

  // Melee combat (UnitCreep_Melee.cpp).
  /// One target scan: keeps a valid target, else takes the nearest free candidate (engaged ones when none is free).
  void Targeting();
  /// Whether the current target may be kept.
  bool TargetValid() const;
  /// Releases the target both ways: its own target is cleared when it was fighting this creep.
  void ClearTarget();
  /// A dead body in reach of a cannibal (still in the scene); nullptr for none. Valid during this call only.
  Unit* FindDeadTarget();
  /// The approach may walk up to the target (a ground target, alive or a body for a cannibal, this creep free).
  bool IsMeleeTargetValid() const;
  /// Where this creep stands to fight `meleeTarget`: on its own side, one unit back when the target is engaged.
  engine::Vec3 MeleeCombatPosition(const Unit* meleeTarget) const;
  /// Distance to the target; infinity without one.
  float GetDistanceFromTarget() const;
  bool IsTargetInMeleeTargetingRange(float d) const;
  bool IsTargetInMeleeCombatRange(const Unit* t) const;
  /// The unit nearest this creep; ties keep the earlier. nullptr for an empty list.
  Unit* GetUnitClosestToThisUnit(const std::vector<Unit*>& units) const;
  /// Drops missing shoot points; the creep's own object when none is left.
  void CleanUpShootPoints();
  /// Routine: `ability` is available again after `coolDown` seconds.
  engine::Routine ResetAbilityAvailable(engine::Ref<Unit_Ability> ability, float coolDown);

 private:
  engine::Routine DelayedDestroy(float delay);
  engine::Routine ReturnToPool();
  void PayKillRewards();
  void ReleaseOnDeath();
  // Walking a platform crossing: waypoint waypointID is a walkable platform and subPath[subWaypointID] is the
  // course point walked to. NextCoursePoint steps on after an arrival (false once the course is walked);
  // EnterCrossing takes the crossing's current course on reaching such a waypoint.
  bool OnCrossing(const PathTD& walked) const;
  bool NextCoursePoint(const PathTD& walked);
  void EnterCrossing(const PathTD& walked);
  /// The target scan, combat and melee-approach routines of a fighting creep (UnitCreep_Melee.cpp).
  void StartCombatRoutines();
  /// A defender claims a nearby attacker that fights nobody as its fighting partner.
  void MeleeClaim();
  engine::Routine TargetScanRoutine();
  engine::Routine MeleeApproachRoutine();
  engine::Routine CombatRoutine();
  /// The first periodic ability of the base stat that is ready to cast now, or nullptr.
  Unit_Ability* ReadyPeriodicAbility();
  /// The first attack-replacing ability of the base stat that is available now, or nullptr.
  Unit_Ability* ReadyAttackReplacement();
  /// Launches `attack` from shoot point `point` with a pooled copy of `shot`; without a shot template a melee
  /// attack lands at once (its drain included) and a ranged one is lost with an error.
  void LaunchCombatShot(const AttackInstance& attack, const engine::GameObject* shot, engine::GameObject* point);
  /// Shows the cannibalism effect on this creep for its duration.
  void ShowCannibalismEffect();
  void StopCombatRoutines();

  bool countedOutOfWave_ = false;  // the spawner has been told this creep left its wave (this life)
  // Melee: the routines of this life.
  engine::RoutineHandle scanRoutine_, approachRoutine_, combatRoutine_;
};

}  // namespace Vantor
