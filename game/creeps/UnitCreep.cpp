/*
 * Runs a creep's life from Init to its return to the pool. Each frame Update walks it towards the
 * current target point, moving on through the course points of a platform crossing and then to the
 * next waypoint. A life ends either in ReachDestination, which costs the player life, or in
 * Destroyed, which pays rewards and releases further creeps. Both set destroyed, and
 * countedOutOfWave_ keeps the spawner from being told twice. Fighting runs in separate routines,
 * which share target, canMove and isAttacking with the walk.
 */
#include "game/creeps/UnitCreep.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/AudioManager.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/meta/UI_PounamuEffect.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"

namespace Vantor {

namespace {
// Layer 3 gives 1 << 3 = 8. The layer must lie in 0 to 31, as a wider shift of a 32-bit value is
// undefined.
constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

// Exactly `count` entries: zeros appended, or entries dropped from the end.
void FitToLength(std::vector<int>& list, int count) { list.resize(static_cast<size_t>(std::max(count, 0)), 0); }
}  // namespace


// The role is tested before flying, so a flying defender still lands on the defender layer. The
// collider is needed because overlap searches such as FindDeadTarget find units through their
// colliders.
void UnitCreep::Awake() {
  isCreep = true;
  if (type == _CreepType::Defense) gameObject()->SetLayer(Vantor::GetLayerDefender());
  else if (flying) gameObject()->SetLayer(Vantor::GetLayerCreepF());
  else gameObject()->SetLayer(Vantor::GetLayerCreep());
  Unit::Awake();
  if (!GetComponent<engine::Collider>()) gameObject()->AddComponent<engine::SphereCollider>();
}

void UnitCreep::OnEnable() { SubPath::onPathChangedE.Subscribe(this, &UnitCreep::OnSubPathChanged); }

// A disabled creep must neither react to course changes nor stay the opponent of a unit still in
// play, so both links are cut here.
void UnitCreep::OnDisable() {
  SubPath::onPathChangedE.Unsubscribe(*this);
  ClearTarget();
}

// Everything a former life may have changed has to be reset here, because the object is reused
// from the pool. The base initialisation runs first, so the hit points and shield set below for a
// released creep override it.
void UnitCreep::Init(PathTD* p, int ID, int wID, UnitCreep* parentUnit) {
  Unit::Init();
  SecondInit();
  countedOutOfWave_ = false;
  canMove = true;
  target.reset();
  path = p;
  instanceID = ID;
  waveID = wID;
  moving = false;

  // With a dynamicOffset of 0.5, x and z are each drawn between -0.5 and 0.5. The offset stays the
  // same for the whole walk, so creeps on one path keep apart.
  float spread = p ? p->dynamicOffset : 0.0f;
  float x = engine::Random::Range(-spread, spread);
  float z = engine::Random::Range(-spread, spread);
  pathDynamicOffset = engine::Vec3(x, 0, z);

  if (!parentUnit) {
    waypointID = 1;
    subWaypointID = 0;
    subPath = p ? p->GetWPSectionPath(1) : std::make_shared<const std::vector<engine::Vec3>>();
  } else {
    // A released creep goes on from where its parent died instead of starting the path again. Its
    // share comes from the parent's base values, not from what was left: a base of 200 with
    // multiplier 0.5 gives 100. If that creep releases others at 0.5 in turn, they get 50.
    waypointID = parentUnit->waypointID;
    subWaypointID = parentUnit->subWaypointID;
    subPath = parentUnit->subPath;
    defaultHP = parentUnit->defaultHP * parentUnit->spawnUnitHPMultiplier;
    HP = defaultHP;
    defaultShield = parentUnit->defaultShield * parentUnit->spawnUnitHPMultiplier;
    shield = defaultShield;
  }
  if (!p) engine::Log::Warning("Creep {} was put into play without a path; it stands still", unitName);
  distFromDestination = CalculateDistFromDestination();

  // The mask has to be set before the combat routines start, since their scans read it. Default
  // creeps keep the mask they had and start no routines.
  switch (type) {
    case _CreepType::Offense: maskTarget = LayerBit(Vantor::GetLayerDefender()); break;
    case _CreepType::Defense: maskTarget = LayerBit(Vantor::GetLayerCreep()); break;
    case _CreepType::Support:
      maskTarget = LayerBit(Vantor::GetLayerCreep()) | LayerBit(Vantor::GetLayerCreepF());
      break;
    case _CreepType::Default: break;
  }
  if (type != _CreepType::Support && type != _CreepType::Default) StartCombatRoutines();

  // Both lists get one entry per resource type, so PayKillRewards draws an amount for each, with 0
  // for types the creep's data left out.
  int rscCount = ResourceManager::GetResourceCount();
  FitToLength(valueRscMin, rscCount);
  FitToLength(valueRscMax, rscCount);

  isAttacking = false;
  lastPosition = transform().position();
  if (_isBoss) AudioManager::PlayMusic(AudioManager::MusicArea::Forest, false, 2);
}


// The base step comes first and may leave the unit destroyed, so that flag is tested before
// anything moves. The walk follows, then the melee claim, which a creep that has just arrived at
// its end must not make.
void UnitCreep::Update() {
  Unit::Update();
  if (destroyed) return;

  engine::Vec3 position = transform().position();
  if (canMove) {
    // The comparison is exact: a creep that did not move at all since the last frame counts as
    // idle.
    if (position == lastPosition) PlayAnimIdle();
    else PlayAnimMovement(GetMoveSpeed() * slowMultiplier);
  }
  lastPosition = position;
  if (!isAttacking) FlipSprite();
  PathTD* walked = path.get();
  if (!walked) return;

  if (!stunned && !destroyed) {
    int count = walked->GetPathWPCount();
    // A path of a single waypoint (or one that lost waypoints) has nowhere left to walk: the creep has arrived.
    if (waypointID >= count) {
      ReachDestination();
    } else if (MoveToPoint(GetWalkTarget(*walked))) {
      // A defender holds its rally point: it walks no further, but claims the attacker it fights there.
      if (type == _CreepType::Defense && waypointID == count - 1) {
        MeleeClaim();
        return;
      }
      // The points of a crossing are used up first; only then does the creep turn to the next
      // waypoint, which may itself be a crossing.
      if (!NextCoursePoint(*walked)) {
        waypointID += 1;
        if (waypointID >= count) ReachDestination();
        else EnterCrossing(*walked);
      }
    }
  }

  if (moving && GetDistanceFromPathEnd() < 0.1f) moving = false;
  if (!destroyed) MeleeClaim();
}

// False means "not there yet", which also covers a creep that is held in place. At speed 5 and a
// frame of 0.016 s the step is 0.08; with 0.05 left the creep lands exactly on the point but still
// returns false, and the next frame reports the arrival.
bool UnitCreep::MoveToPoint(const engine::Vec3& point) {
  bool fighting = type == _CreepType::Offense || type == _CreepType::Defense;
  if ((fighting && stopToAttack && target) || !canMove) return false;

  engine::Vec3 dest = point + pathDynamicOffset;
  engine::Vec3 position = transform().position();
  float d = engine::Vector::Distance(position, dest);
  if (d < 0.005f) {
    // Lifted a hair so that its position changes on every arrival (the walk/idle test sees movement).
    if (type == _CreepType::Offense) transform().SetPosition(position + engine::Vec3(0, 0.001f, 0));
    return true;
  }
  float step = GetMoveSpeed() * slowMultiplier * engine::Time::deltaTime();
  transform().SetPosition(engine::Vector::MoveTowards(position, dest, std::min(d, step)));
  distFromDestination -= step;
  return false;
}

// Adds the way to the current course point, the legs between the remaining points and the path's
// own distance from the following waypoint on. With 2 to the next point and one leg of 3 after it,
// the section gives 5. The sideways offset is left out.
float UnitCreep::CalculateDistFromDestination() const {
  float total = 0;
  if (subWaypointID >= 0 && subWaypointID < static_cast<int>(subPath->size())) {
    const std::vector<engine::Vec3>& points = *subPath;
    total += engine::Vector::Distance(transform().position(), points[static_cast<size_t>(subWaypointID)]);
    for (size_t j = static_cast<size_t>(subWaypointID) + 1; j < points.size(); ++j)
      total += engine::Vector::Distance(points[j - 1], points[j]);
  }
  if (PathTD* walked = path.get()) total += walked->GetPathDistance(waypointID + 1);
  return total;
}

float UnitCreep::GetDistanceFromPathEnd() const {
  PathTD* walked = path.get();
  if (!walked) return 0;
  return engine::Vector::Distance(transform().position(), walked->GetWaypointPosition(waypointID) + pathDynamicOffset);
}


// Defenders have no destination to reach, so they cost nothing. On a looping path the same creep
// comes through here once per lap.
void UnitCreep::ReachDestination() {
  if (type == _CreepType::Defense) return;
  PathTD* walked = path.get();
  bool looping = walked && walked->loop;

  GameControl::OnCreepReachDestination(lifeCost);
  // Each lap of a looping path costs life, but the creep leaves its wave's count once: on its first lap, or at
  // its death (counting it again would take the counts below zero and clear later waves early).
  if (!destroyed && !countedOutOfWave_) {
    countedOutOfWave_ = true;
    SpawnManager::OnCreepReachDestination(this, !looping);
  }
  Vantor::OnCreepDestination(this);

  if (!looping) {
    // Set before the one-frame wait, so that Update stops walking the creep and a late Destroyed
    // call returns at once without paying kill rewards.
    destroyed = true;
    StartCoroutine(ReturnToPool());
    return;
  }
  // The creep is not moved to the loop point; it walks there from the end of the path.
  waypointID = walked->GetLoopPoint();
  if (!walked->IsLinearPath()) {
    subWaypointID = 0;
    subPath = walked->GetWPSectionPath(waypointID);
  }
}

engine::Routine UnitCreep::ReturnToPool() {
  co_await engine::NextFrame{};  // gone one frame after the arrival
  ObjectPoolManager::Unspawn(gameObject());
}

void UnitCreep::DestroySelf(float delay) { StartCoroutine(DelayedDestroy(delay)); }

engine::Routine UnitCreep::DelayedDestroy(float delay) {
  co_await engine::WaitForSeconds{delay};
  Destroyed(0);
}

// The delay postpones only the win that a boss's death brings. The time handed to the base class
// comes from StartDestroyed instead.
void UnitCreep::Destroyed(float delay) {
  // A creep dies once: a second call (damage landing on a dead creep, a timed death after arrival) would pay the
  // rewards again and count the creep out of its wave twice.
  if (destroyed) return;
  destroyed = true;
  if (_isBoss) GameControl::GameOverDelayed(delay, true);

  // The combat routine sets canMove again on its ticks, so it has to be stopped for the dead creep
  // to stay put.
  StopAllCoroutines();
  canMove = false;

  if (type != _CreepType::Defense) PayKillRewards();
  // Released creeps are registered with the spawner before this one is counted out; in the other
  // order the wave's count could reach zero in between.
  if (spawnUponDestroyed.get()) ReleaseOnDeath();
  if (type != _CreepType::Defense) {
    if (!countedOutOfWave_) {
      countedOutOfWave_ = true;
      SpawnManager::OnUnitDestroyed(this);
    }
    Vantor::OnUnitCreepDestroyed(this);
  }
  Unit::Destroyed(StartDestroyed());
}

void UnitCreep::PayKillRewards() {
  std::vector<int> reward(valueRscMin.size(), 0);
  for (size_t i = 0; i < reward.size(); ++i) {
    int high = i < valueRscMax.size() ? valueRscMax[i] : valueRscMin[i];
    // The upper bound is exclusive: 5 and 8 give 5, 6 or 7. Without a matching upper entry the
    // minimum serves as both bounds.
    reward[i] = engine::Random::Range(valueRscMin[i], high);
  }
  ResourceManager::GainResource(reward, PerkManager::GetRscCreepKilled(), true);

  if (Hero_Manager* heroes = Hero_Manager::Instance.get()) heroes->GainExperience(experienceReward, transform().position());

  float r = engine::Random::Value();
  // With a chance of 0.25 a draw of 0.2 pays and a draw of 0.25 does not.
  if (r < pounamuRewardChance) {
    PlayerPrefUtil::AddPounamu(pounamuReward);
    if (GameControl* control = GameControl::instance.get()) control->PounamuEarned += pounamuReward;
    PounamuEffect(pounamuReward);
  }
  if (lifeValue > 0) GameControl::GainLife(lifeValue);
}

// Each released creep appears within 0.5 of the body on both ground axes. It needs the id from
// AddDestroyedSpawn before Init, which gets this creep as the parent. A wrong kind ends the loop,
// because every further copy would be wrong too.
void UnitCreep::ReleaseOnDeath() {
  const UnitCreep* kind = spawnUponDestroyed.get();
  const engine::GameObject* kindObject = kind ? kind->gameObject() : nullptr;
  if (!kindObject) return;
  for (int i = 0; i < spawnUponDestroyedCount; ++i) {
    float x = engine::Random::Range(-0.5f, 0.5f);
    float z = engine::Random::Range(-0.5f, 0.5f);
    engine::GameObject* object = ObjectPoolManager::Spawn(kindObject, transform().position() + engine::Vec3(x, 0, z),
                                                          transform().rotation(), -1, 2);
    UnitCreep* released = object ? object->GetComponent<UnitCreep>() : nullptr;
    if (!released) {
      engine::Log::Error("Creep {}: the kind it releases on death is not a creep", unitName);
      if (object) ObjectPoolManager::Unspawn(object);
      return;
    }
    released->waveID = waveID;
    int id = SpawnManager::AddDestroyedSpawn(released);
    released->Init(path.get(), id, waveID, this);
  }
}

void UnitCreep::PounamuEffect(int amount) {
  const engine::GameObject* art = _pounamuEffectTemplate.get();
  if (!art) return;
  engine::GameObject* indicator =
      ObjectPoolManager::Spawn(art, transform().position(), transform().rotation(), -1, 2);
  if (!indicator) return;
  indicator->SetParent(gameObject(), true);
  if (auto* effect = indicator->GetComponent<UI_PounamuEffect>()) effect->PounamuReward(amount);
}


// Only a creep already on the changed crossing re-routes. One that has yet to reach it picks up
// the current course in EnterCrossing.
void UnitCreep::OnSubPathChanged(SubPath* s) {
  if (s && s->parentPath == path.get() && s->wpIDPlatform == waypointID) ResetSubPath(*s);
}

// The search starts half a cell ahead in the walking direction, so that the nearest node tends not
// to lie behind the creep. With a cell of 2 that is 1 unit ahead. Without a direction to its next
// point it uses the forward axis.
void UnitCreep::ResetSubPath(SubPath& s) {
  PlatformTD* platform = s.parentPlatform.get();
  if (!platform) return;
  engine::Vec3 position = transform().position();
  engine::Vec3 dir = engine::Vector::forward;
  if (subWaypointID >= 0 && subWaypointID < static_cast<int>(subPath->size())) {
    engine::Vec3 toward = engine::Vector::Normalized((*subPath)[static_cast<size_t>(subWaypointID)] - position);
    if (toward != engine::Vector::zero) dir = toward;
  }
  float cell = BuildManager::GetGridSize();
  int startNode = PathFinder::GetNearestNode(position + dir * (cell * 0.5f), platform->GetNodeGraph());
  engine::Ref<UnitCreep> self(this);
  // The answer may come after this object has died and been reused, so the callback compares these
  // values with the current ones.
  const int life = instanceID, crossing = waypointID;
  PathFinder::GetPath(startNode, s.endN, *platform, [self, life, crossing](std::vector<engine::Vec3> points) {
    // No way from where the creep stands: it keeps the course it had, whose first point the estimate reads.
    if (points.empty()) return;
    UnitCreep* creep = self.get();
    // A course that comes a frame late is for the crossing the creep was on then, in the life it had then.
    if (creep && !creep->destroyed && creep->instanceID == life && creep->waypointID == crossing)
      creep->SetSubPath(std::move(points));
  });
}

// A new list replaces the pointer rather than changing the old points, which the path and other
// creeps may share.
void UnitCreep::SetSubPath(std::vector<engine::Vec3> pathList) {
  subPath = std::make_shared<const std::vector<engine::Vec3>>(std::move(pathList));
  subWaypointID = 0;
  distFromDestination = CalculateDistFromDestination();
}


// Returns the bare point; MoveToPoint adds the sideways offset.
engine::Vec3 UnitCreep::GetWalkTarget(const PathTD& walked) const {
  if (OnCrossing(walked)) return (*subPath)[static_cast<size_t>(subWaypointID)];
  return walked.GetWaypointPosition(waypointID);
}

// Also guards the index: GetWalkTarget reads subPath only when this holds, so an empty course
// falls back to the waypoint.
bool UnitCreep::OnCrossing(const PathTD& walked) const {
  return walked.IsPlatformSection(waypointID) && subWaypointID >= 0 &&
         subWaypointID < static_cast<int>(subPath->size());
}

// On a course of 3 points the index goes 0, 1, 2 with true and then to 3 with false, which sends
// Update on to the next waypoint.
bool UnitCreep::NextCoursePoint(const PathTD& walked) {
  if (!OnCrossing(walked)) return false;
  subWaypointID += 1;
  return subWaypointID < static_cast<int>(subPath->size());
}

void UnitCreep::EnterCrossing(const PathTD& walked) {
  if (!walked.IsPlatformSection(waypointID)) return;
  subPath = walked.GetWPSectionPath(waypointID);
  subWaypointID = 0;
}


void UnitCreep::Select() {
  if (type != _CreepType::Defense) return;
  IsSelected = true;
  if (Barracks* barracks = _parentBarracks.get()) barracks->BeginSettingRallyPoint();
}

void UnitCreep::UnSelect() {
  if (type == _CreepType::Defense) IsSelected = false;
}

// The clamps keep the reward chance within 0 to 1 and the release count from going negative.
void UnitCreep::Reflect(engine::Fields& f) {
  Unit::Reflect(f);
  f("creepType", type)("nameMaori", nameMaori)("despMaori", despMaori)("waveID", waveID)("flying", flying)("CannibalLifeDrain", CannibalLifeDrain)(
      "CannibalismEffect", CannibalismEffect)("CannibalismEffectDuration", CannibalismEffectDuration)(
      "stopToAttack", stopToAttack)("lifeCost", lifeCost)("lifeValue", lifeValue)("valueRscMin", valueRscMin)(
      "valueRscMax", valueRscMax)("experienceReward", experienceReward)("pounamuReward", pounamuReward)(
      "pounamuRewardChance", pounamuRewardChance, engine::Range::Between(0, 1).Clamped())(
      "spawnUponDestroyed", spawnUponDestroyed)(
      "spawnUponDestroyedCount", spawnUponDestroyedCount, engine::Range::NonNegative().Clamped())(
      "spawnUnitHPMultiplier", spawnUnitHPMultiplier)(
      "pathDynamicOffset", pathDynamicOffset)("path", path)("waypointID", waypointID)(
      "subWaypointID", subWaypointID)("_isBoss", _isBoss)("canMove", canMove)("_pounamuEffectTemplate",
                                                                               _pounamuEffectTemplate);
}

}  // namespace Vantor
