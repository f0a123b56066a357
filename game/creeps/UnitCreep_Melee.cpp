// UnitCreep's hand-to-hand fighting: attackers (Offense) and the player's defenders (Defense) scan for each other,
// defenders claim attackers and walk up to a fighting position, and both strike, shoot at short range, cast their
// periodic abilities or, for cannibals, feed on bodies. Three routines per life: the scan every 0.1 s, the approach
// every frame, and the combat routine every 0.25 s.
#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/units/ShootObject.hpp"

namespace Vantor {

namespace {

constexpr float kScanInterval = 0.1f;
constexpr float kCombatTick = 0.25f;
constexpr float kAtPosition = 0.25f;      // within this of the fighting position the creep stands there
constexpr float kSpacingInset = 0.1f;     // fighters stand just inside the combat range
constexpr float kDeadBodyReach = 10;      // the least reach of a cannibal's search for bodies
constexpr int kShotsInReserve = 2;

constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

bool OnFlyingLayer(const Unit& unit) { return unit.gameObject()->layer() == Vantor::GetLayerCreepF(); }

// A target that has gone back to the pool is as gone as a freed one.
Unit* InPlay(const engine::Ref<Unit>& ref) {
  Unit* unit = ref.get();
  return unit && unit->gameObject()->activeInHierarchy() ? unit : nullptr;
}

}  // namespace

// Defenders get all three routines. A ground attacker scans and fights but does not walk up to its
// target unless it is a cannibal; the defender comes to it. A flying attacker does not scan.
void UnitCreep::StartCombatRoutines() {
  StopCombatRoutines();
  if ((type == _CreepType::Offense && !flying) || type == _CreepType::Defense)
    scanRoutine_ = StartCoroutine(TargetScanRoutine());
  if (type == _CreepType::Defense || (type == _CreepType::Offense && CannibalLifeDrain > 0))
    approachRoutine_ = StartCoroutine(MeleeApproachRoutine());
  combatRoutine_ = StartCoroutine(CombatRoutine());
}

// The handles are cleared even when a routine has already ended, so a later call never tries to
// stop an old one.
void UnitCreep::StopCombatRoutines() {
  // A second Init in the same life must not run two sets of routines.
  if (!world()) return;
  for (engine::RoutineHandle* handle : {&scanRoutine_, &approachRoutine_, &combatRoutine_}) {
    if (world()->scheduler().IsRunning(*handle)) StopCoroutine(*handle);
    *handle = {};
  }
}

engine::Routine UnitCreep::TargetScanRoutine() {
  while (true) {
    Targeting();
    co_await engine::WaitForSeconds{kScanInterval};
  }
}

// A creep on an ordered march looks for nobody, so that it gets to its rally point first.
// Otherwise a valid target is kept, except that a defender whose target fights someone else goes
// on looking for a better one.
void UnitCreep::Targeting() {
  if (destroyed || IsInConstruction() || stunned || moving) return;
  if (!TargetValid()) ClearTarget();

  Unit* current = InPlay(target);
  const bool currentBusy = current && current->target.get() && current->target.get() != this;
  if (current && !(type == _CreepType::Defense && currentBusy)) return;

  float radius = 0;
  // A defender with projectile range 0 and melee targeting range 3 scans 3 units. An attacker
  // without a projectile range scans nothing and gets its opponent from a defender's MeleeClaim.
  if (type == _CreepType::Defense) radius = std::max(GetProjectileRange(), GetMeleeTargetingRange());
  else if (type == _CreepType::Offense) radius = GetProjectileRange();
  if (radius <= 0) return;

  uint32_t mask = maskTarget;
  if (type == _CreepType::Defense && radius > GetMeleeCombatRange()) mask |= LayerBit(Vantor::GetLayerCreepF());
  // Shared by every creep's scan (nothing here calls back into another), so that no creep grows lists of its own.
  static thread_local std::vector<Unit*> candidates;
  static thread_local std::vector<Unit*> engaged;
  Vantor::GetUnitInRange(transform().position(), radius, GetRangeMin(), mask, candidates);
  if (candidates.empty()) return;

  // Engaged candidates already fight somebody; they are chosen only when nobody is free.
  engaged.clear();
  size_t freeCount = 0;
  // Free units are packed to the front of the same list. From A free, B engaged, C free it leaves
  // A, C and moves B to the other list. The write index never passes the read position, so no
  // unread entry is lost.
  for (Unit* unit : candidates) {
    if (unit->target.get()) engaged.push_back(unit);
    else candidates[freeCount++] = unit;
  }
  candidates.resize(freeCount);
  Unit* chosen = GetUnitClosestToThisUnit(candidates.empty() ? engaged : candidates);
  // The lists keep their room for the next scan, but no pointer outlives this one.
  candidates.clear();
  engaged.clear();
  if (!chosen) return;

  if (current && chosen != current && current->target.get() == this) ClearTarget();
  target = chosen;
}

// Dead targets are kept only by cannibals. An attacker without a projectile range has no distance
// limit here, so it holds on to the defender that claimed it; a defender lets go beyond the larger
// of its two ranges.
bool UnitCreep::TargetValid() const {
  const Unit* t = InPlay(target);
  if (moving || !t || (t->IsDestroyed() && CannibalLifeDrain <= 0)) return false;
  const float d = engine::Vector::Distance(transform().position(), t->transform().position());
  const float projectileRange = GetProjectileRange();
  if (type == _CreepType::Defense) {
    if (d > std::max(projectileRange, GetMeleeTargetingRange())) return false;
    if (projectileRange <= 0 && OnFlyingLayer(*t)) return false;
  }
  if (type == _CreepType::Offense) {
    if (projectileRange > 0 && d > projectileRange) return false;
    if (OnFlyingLayer(*this)) return false;
  }
  return true;
}

// Reads the reference directly rather than through InPlay, so that a target already back in the
// pool also lets go of this creep.
void UnitCreep::ClearTarget() {
  if (Unit* t = target.get())
    if (t->target.get() == this) t->target.reset();
  target.reset();
}

// Returns the first body that fits, not the nearest.
Unit* UnitCreep::FindDeadTarget() {
  const float radius = std::max(GetMeleeTargetingRange(), kDeadBodyReach);
  const uint32_t mask = maskTarget | LayerBit(Vantor::GetLayerCreepF());
  const engine::Vec3 position = transform().position();
  const float minRange = GetRangeMin();
  static thread_local std::vector<engine::Collider*> colliders;
  engine::Physics::OverlapSphere(position, radius, mask, colliders);
  for (engine::Collider* collider : colliders) {
    Unit* unit = collider->GetComponent<Unit>();
    if (!unit || !unit->IsDestroyed() || !unit->gameObject()->activeInHierarchy()) continue;
    // The sphere also catches colliders that only reach into it, so the distance is measured again
    // to the unit's own position. A body exactly at the minimum range is refused.
    const float d = engine::Vector::Distance(position, unit->transform().position());
    if (d <= radius && (minRange <= 0 || d > minRange)) return unit;
  }
  return nullptr;
}

bool UnitCreep::IsMeleeTargetValid() const {
  const Unit* t = InPlay(target);
  if (!t || OnFlyingLayer(*t)) return false;
  if (t->IsDestroyed() && CannibalLifeDrain <= 0) return false;
  if (stunned || destroyed) return false;
  return canMove;
}

// The creep stays on the side it is already on. With a combat range of 1.5, a target at x = 10 and
// this creep at x = 4, the place is 10 - 1.4 = 8.6. If the target is fighting someone else, z is
// one lower, so that two fighters do not stand on the same spot.
engine::Vec3 UnitCreep::MeleeCombatPosition(const Unit* meleeTarget) const {
  if (!meleeTarget) return transform().position();
  const engine::Vec3 own = transform().position();
  const engine::Vec3 at = meleeTarget->transform().position();
  const float side = own.x < at.x ? -1.0f : 1.0f;
  const Unit* theirs = meleeTarget->target.get();
  const float depth = theirs && theirs != this ? -1.0f : 0.0f;
  return at + engine::Vec3(1, 0, 0) * ((GetMeleeCombatRange() - kSpacingInset) * side) + engine::Vec3(0, 0, depth);
}

// Infinity makes each "closer than" test fail, so callers need no separate check for a missing
// target.
float UnitCreep::GetDistanceFromTarget() const {
  const Unit* t = target.get();
  if (!t) return std::numeric_limits<float>::infinity();
  return engine::Vector::Distance(transform().position(), t->transform().position());
}

bool UnitCreep::IsTargetInMeleeTargetingRange(float d) const {
  const float range = GetMeleeTargetingRange();
  return range > 0 && d < range;
}

// Measures to the fighting position, not to the target. With a combat range of 1.5, a creep
// standing right on its target is 1.4 away from that position and does not count as in range.
bool UnitCreep::IsTargetInMeleeCombatRange(const Unit* t) const {
  if (GetMeleeCombatRange() <= 0 || !t) return false;
  return engine::Vector::Distance(transform().position(), MeleeCombatPosition(t)) <= kAtPosition;
}

Unit* UnitCreep::GetUnitClosestToThisUnit(const std::vector<Unit*>& units) const {
  const engine::Vec3 position = transform().position();
  Unit* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Unit* unit : units) {
    const float d = engine::Vector::Distance(position, unit->transform().position());
    if (d < best) {
      best = d;
      closest = unit;
    }
  }
  return closest;
}

// Goes from the back so that an erase does not shift entries still to be visited. At least one
// point remains, which the attack loop needs in order to strike at all.
void UnitCreep::CleanUpShootPoints() {
  for (size_t i = shootPoints.size(); i-- > 0;)
    if (!shootPoints[i].get()) shootPoints.erase(shootPoints.begin() + static_cast<std::ptrdiff_t>(i));
  if (shootPoints.empty()) shootPoints.emplace_back(gameObject());
}

// Holds a reference rather than a pointer, since the ability may be gone when the wait ends.
engine::Routine UnitCreep::ResetAbilityAvailable(engine::Ref<Unit_Ability> ability, float coolDown) {
  co_await engine::WaitForSeconds{coolDown};
  if (Unit_Ability* instance = ability.get()) instance->IsAvailable = true;
}

// Setting the attacker's target is what makes it stop, if it has stopToAttack, and fight back. An
// attacker that already has an opponent is left alone, so the first defender keeps it.
void UnitCreep::MeleeClaim() {
  if (type != _CreepType::Defense) return;
  Unit* t = InPlay(target);
  if (!t || t->IsDestroyed() || OnFlyingLayer(*t) || t->target.get()) return;
  if (IsTargetInMeleeTargetingRange(GetDistanceFromTarget())) t->target = this;
}

// The outer loop waits for a target worth walking to; the inner one walks and then holds the
// position. Each condition that leaves the inner loop also fails IsMeleeTargetValid, so the outer
// loop waits a frame instead of spinning. While movingToMeleeRange is set, the combat routine
// makes no attack.
engine::Routine UnitCreep::MeleeApproachRoutine() {
  while (true) {
    movingToMeleeRange = false;
    while (!IsMeleeTargetValid()) co_await engine::NextFrame{};
    float d = GetDistanceFromTarget();
    while (true) {
      const Unit* t = InPlay(target);
      if (!t || (t->IsDestroyed() && CannibalLifeDrain <= 0) || stunned) break;
      // Too far away or already in place: the creep stands still, but checks again every frame in
      // case the target moves.
      if (!IsTargetInMeleeTargetingRange(d) || IsTargetInMeleeCombatRange(t)) {
        movingToMeleeRange = false;
        co_await engine::NextFrame{};
        if (!IsMeleeTargetValid()) break;
        d = GetDistanceFromTarget();
        continue;
      }
      movingToMeleeRange = true;
      PlayAnimMovement(GetMoveSpeed() * slowMultiplier);
      // Slows show in the animation only: the step itself is at full speed.
      const engine::Vec3 next = engine::Vector::MoveTowards(transform().position(), MeleeCombatPosition(t),
                                                            engine::Time::deltaTime() * GetMoveSpeed());
      transform().SetPosition(next);
      d = GetDistanceFromTarget();
      co_await engine::NextFrame{};
    }
    movingToMeleeRange = false;
  }
}

// The order in the stat's list is the priority. Levels count from 1 and currentActiveStat from 0,
// so an ability with minimumStatLevel 3 needs a currentActiveStat of at least 2.
Unit_Ability* UnitCreep::ReadyPeriodicAbility() {
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities) {
    Unit_Ability* ability = AbilityOf(entry);
    if (!ability || !ability->IsAvailable || currentActiveStat < ability->minimumStatLevel - 1) continue;
    if (ability->EffectTiming != Unit_Ability::Timing::PeriodicAOE &&
        ability->EffectTiming != Unit_Ability::Timing::PeriodicAndPerUnit)
      continue;
    // Asked last, after the cheap tests, so that only an ability otherwise ready searches for
    // targets.
    if (ability->TargetRequired && ability->FindInitialTargets(this) <= 0) continue;
    return ability;
  }
  return nullptr;
}

Unit_Ability* UnitCreep::ReadyAttackReplacement() {
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities) {
    Unit_Ability* ability = AbilityOf(entry);
    if (ability && ability->IsAvailable && currentActiveStat >= ability->minimumStatLevel - 1 &&
        ability->EffectTiming == Unit_Ability::Timing::AttackReplacement)
      return ability;
  }
  return nullptr;
}

// Each pass waits a tick, then tries a periodic cast and, failing that, an attack: choose the
// kind, play the animation up to its hit time, fire from each shoot point, then sit out the
// cooldown. Anything taken before a wait may be gone after it, so it is held by reference and
// looked up again.
engine::Routine UnitCreep::CombatRoutine() {
  CleanUpShootPoints();
  while (true) {
    co_await engine::WaitForSeconds{kCombatTick};
    // Gives back the movement that a periodic cast in the last pass took away.
    canMove = true;
    if (movingToMeleeRange || stunned || IsInConstruction()) continue;
    if (!TargetValid()) ClearTarget();

    // Periodic abilities: at most one cast a tick, and a tick with a cast makes no attack.
    if (Unit_Ability* ability = ReadyPeriodicAbility()) {
      engine::Ref<Unit_Ability> cast(ability);
      canMove = false;
      ability->IsAvailable = false;
      // The cooldown runs from the start of the cast, not from the end of its animation.
      StartCoroutine(ResetAbilityAvailable(cast, ability->EffectCoolDown));
      PlayAnimByName(ability->AttackAnimName);
      const float hitTime = ability->AttackAnimHitTime;
      const float length = ability->AttackAnimLength;
      if (hitTime > 0) co_await engine::WaitForSeconds{hitTime};
      if (Unit_Ability* source = cast.get())
        if (Unit_Ability* instance = SpawnUnit_Ability(source->gameObject())) instance->StartAOE();
      // The rest of the animation: with a length of 1.2 s and a hit at 0.4 s, 0.8 s remain.
      co_await engine::WaitForSeconds{length - hitTime};
      continue;
    }

    bool feeding = false;
    if (CannibalLifeDrain > 0) {
      // A body in reach takes the place of a living target, so a cannibal feeds before it fights.
      if (Unit* body = FindDeadTarget()) target = body;
      const Unit* t = InPlay(target);
      feeding = t && t->IsDestroyed();
    }
    Unit* t = InPlay(target);
    if (!t || (t->IsDestroyed() && !feeding) || stunned || IsInConstruction()) continue;
    // The target is close enough to walk up to but the fighting position is not reached yet, so
    // the attack waits for the approach.
    if (IsTargetInMeleeTargetingRange(GetDistanceFromTarget()) && !IsTargetInMeleeCombatRange(t)) continue;

    // Melee needs the fighting position. A defender shoots at a flyer even from there, while an
    // attacker without a projectile range strikes in melee wherever it stands.
    bool melee = IsTargetInMeleeCombatRange(t);
    if (type == _CreepType::Defense && OnFlyingLayer(*t)) melee = false;
    if (type == _CreepType::Offense && GetProjectileRange() <= 0) melee = true;
    // Holds the creep in place until the animation ends; isAttacking also keeps Update from
    // flipping the sprite.
    canMove = false;
    isAttacking = true;

    AttackInstance attack;
    const engine::GameObject* shot = nullptr;
    float hitDelay = 0;
    float cooldown = 0;
    float animLength = 0;
    bool replaced = false;
    // A ready replacement takes the place of the ordinary strike, feeding included. It brings its
    // own buff, drain, timing and shot.
    if (Unit_Ability* replacement = ReadyAttackReplacement()) {
      engine::Ref<Unit_Ability> used(replacement);
      replacement->IsAvailable = false;
      StartCoroutine(ResetAbilityAvailable(used, replacement->EffectCoolDown));
      attack = AttackInstance(this, t, used, replacement->AbilityBuff, replacement->DrainHP);
      attack.ranged = !melee;  // without an AttackObject a melee one lands at once, as an ordinary strike does
      PlayAnimByName(replacement->AttackAnimName);
      if (!replacement->EffectAudio.empty()) {
        auto* source = GetComponent<engine::AudioSource>();
        if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
        source->PlayOneShot(replacement->EffectAudio);
      }
      hitDelay = replacement->AttackAnimHitTime;
      cooldown = animLength = replacement->AttackAnimLength;
      shot = replacement->AttackObject.get();
      replaced = true;
    } else {
      attack = AttackInstance(this, t);
      attack.ranged = !melee;
      const ShootObject* kind = nullptr;
      if (feeding) {
        hitDelay = StartCannibalism();
        // The drain is set before Process and travels with the attack; LaunchCombatShot restores
        // hit points from it when there is no shoot object.
        attack.damageDrain = CannibalLifeDrain;
        kind = GetShootObjectMelee().get();
      } else if (melee) {
        hitDelay = StartAttackMelee();
        kind = GetShootObjectMelee().get();
      } else {
        hitDelay = StartAttackProjectile();
        kind = GetShootObjectRanged().get();
      }
      shot = kind ? kind->gameObject() : nullptr;
      animLength = GetAnimLength();
      cooldown = GetMeleeCoolDown();
      attack.Process();
    }
    // Kept as a reference because the waits below may outlast the shot template.
    engine::Ref<engine::GameObject> shotKind(const_cast<engine::GameObject*>(shot));

    if (hitDelay > 0) co_await engine::WaitForSeconds{hitDelay};
    // Taken before the loop, so that the rest below allows for the delay after each point,
    // including points that are missing and fire nothing.
    const size_t points = shootPoints.size();
    for (size_t i = 0; i < shootPoints.size(); ++i) {
      if (engine::GameObject* point = shootPoints[i].get()) {
        LaunchCombatShot(attack, shotKind.get(), point);
        if (attack.damageDrain != 0) ShowCannibalismEffect();
      }
      if (delayBetweenShootPoint > 0) co_await engine::WaitForSeconds{delayBetweenShootPoint};
    }
    // After a replacement attack the creep chooses its target afresh instead of staying on the
    // same one.
    if (replaced) ClearTarget();

    // With an animation of 1.0 s, a hit at 0.3 s and two points 0.1 s apart, 0.5 s remain. A
    // cooldown of 1.5 s then leaves another 1.0 s, during which the creep may walk again.
    const float rest = animLength - hitDelay - delayBetweenShootPoint * static_cast<float>(points);
    co_await engine::WaitForSeconds{rest};
    PlayAnimIdle();
    canMove = true;
    isAttacking = false;
    co_await engine::WaitForSeconds{cooldown - rest};
  }
}

void UnitCreep::LaunchCombatShot(const AttackInstance& attack, const engine::GameObject* shot,
                                 engine::GameObject* point) {
  if (shot) {
    engine::GameObject* object = ObjectPoolManager::Spawn(shot, point->transform().position(),
                                                          point->transform().rotation(), -1, kShotsInReserve);
    if (ShootObject* launched = object ? object->GetComponent<ShootObject>() : nullptr)
      launched->Shoot(attack, point);
    return;
  }
  if (attack.ranged) {
    engine::Log::Error("Creep {} shoots without a ranged shoot object; no shot leaves", unitName);
    return;
  }
  // A strike with no shoot object of its own lands at once, as a melee shoot object would.
  if (attack.damageDrain > 0) RestoreHP(attack.damageDrain);
  else if (attack.damageDrain < 0) ApplyDamage(-attack.damageDrain);
  if (Unit* struck = attack.tgtUnit.get()) struck->ApplyEffect(attack);
}

// Called once per shoot point that fires, so several points show several effects. Each goes back
// to the pool after CannibalismEffectDuration.
void UnitCreep::ShowCannibalismEffect() {
  const engine::GameObject* effect = CannibalismEffect.get();
  if (!effect) return;
  engine::GameObject* shown = Unit_Ability::AddEffect(effect, gameObject(), engine::Vec3(0, 0, 0), false);
  if (shown) ObjectPoolManager::Unspawn(shown, CannibalismEffectDuration);
}

}  // namespace Vantor
