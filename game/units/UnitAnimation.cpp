/*
 * Turns a unit's requests for named animations into state changes of its animator. Attack, idle,
 * move and death requests all end in PlayAnimation, which drops those that are locked out, already
 * showing or unknown, and then starts a short lock of its own. The attack and death methods answer
 * a fixed time whether or not the state really began, so callers can time a strike by it. Movement
 * takes a shortcut through a table of the animator's states, because it is asked for every frame.
 */
#include "game/units/UnitAnimation.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Animator.hpp"
#include "game/units/Unit.hpp"


namespace Vantor {

// The unit is told even when no animator was found, so attacks still get their configured delays.
void UnitAnimation::Start() {
  if (!FindAnimator()) engine::Log::Warning("No animator in children. Please add an animator to your children.");
  if (Unit* unit = GetComponent<Unit>()) unit->SetUnitAnimation(this);
}

// Searches only while no animator is known, and again on each call until one turns up.
engine::Animator* UnitAnimation::FindAnimator() {
  if (!animator.get()) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  return animator.get();
}

void UnitAnimation::ReportMissing(const std::string& animName) {
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), animName) != reportedMissing_.end()) return;
  reportedMissing_.push_back(animName);
  engine::Log::Error("UnitAnimation on '{}': the animator has no state named '{}'", gameObject()->name(), animName);
}

void UnitAnimation::PlayAnimation(const std::string& animName, float lockTime, bool overrideLock) {
  engine::Animator* machine = FindAnimator();  // a request may come before Start (a pooled unit's Init)
  // An unset clip name is dropped here, before the state lookup, so it is not reported as missing.
  if ((dontAnimate && !overrideLock) || !machine || animName.empty()) return;
  if (machine->IsInState(animName)) return;  // a playing state is not restarted
  if (!machine->HasState(animName)) {
    ReportMissing(animName);
    return;
  }
  machine->Play(animName, -1, 0);
  // A lock needs a routine, so on an inactive object the state is played without one. Even a
  // lockTime of 0 holds off further ordinary requests until the next frame.
  if (gameObject()->activeInHierarchy()) StartCoroutine(LockAnimation(lockTime));
}

// Example: a 2 second lock starts at 0 and an overriding play locks for 3 more at 1. The flag
// clears at 2, not at 4.
engine::Routine UnitAnimation::LockAnimation(float lockTime) {
  dontAnimate = true;
  co_await engine::WaitForSeconds{lockTime};
  dontAnimate = false;
}

bool UnitAnimation::IsPlaying(const std::string& animName) const {
  engine::Animator* machine = animator.get();
  return !dontAnimate && machine && machine->IsInState(animName);
}

float UnitAnimation::GetCurrentAnimationLength() const {
  if (dontAnimate) return 0;
  engine::Animator* machine = animator.get();
  return machine ? machine->currentStateLength() : attackMeleeDelay;
}

// Rebuilt only for another animator or a changed number of states. Clip names changed after the
// first PlayMove are not picked up.
void UnitAnimation::MatchClips(const engine::Animator& machine) {
  if (matchedFor_ == &machine && clipsOfState_.size() == machine.states.size()) return;
  matchedFor_ = &machine;
  clipsOfState_.assign(machine.states.size(), 0);
  for (size_t i = 0; i < machine.states.size(); ++i) {
    const std::string& name = machine.states[i].name;
    // The bits can combine: a state named by both clipMove and clipAttack gets 1 + 2 = 3.
    clipsOfState_[i] = static_cast<unsigned char>((name == clipMove ? kMove : 0) | (name == clipAttack ? kAttack : 0) |
                                                  (name == clipAttackRanged ? kAttackRanged : 0));
  }
}

void UnitAnimation::PlayMove(float) {
  const engine::Animator* machine = animator.get();
  if (!machine) {
    PlayAnimation(clipMove, 0, false);  // finds the animator, or does nothing
    return;
  }
  MatchClips(*machine);
  const int playing = machine->currentStateIndex();
  const unsigned char clips = playing >= 0 ? clipsOfState_[static_cast<size_t>(playing)] : 0;
  if (dontAnimate || (clips & kMove)) return;  // locked, or already moving: PlayAnimation would do nothing
  // Attacks lock for 0 seconds, so from the next frame on it is this test, not the lock, that
  // keeps walking from cutting them short. The cannibal clip is covered while it shares a name
  // with one of these, as it does by default.
  if (clips & (kAttack | kAttackRanged)) return;
  PlayAnimation(clipMove, 0, false);
}

float UnitAnimation::PlayDestroyed() {
  PlayAnimation(clipDestroyed, 0, true);
  return 3;
}

float UnitAnimation::PlayAttackMelee() {
  PlayAnimation(clipAttack, 0, false);
  return attackMeleeDelay;
}

float UnitAnimation::PlayAttackRanged() {
  PlayAnimation(clipAttackRanged, 0, false);
  return attackRangedDelay;
}

float UnitAnimation::PlayAttackCannibalism() {
  PlayAnimation(clipAttackCannibalism, 0, false);
  return attackCannibalismDelay;
}

void UnitAnimation::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("animator", animator)("clipIdle", clipIdle)("clipHit", clipHit)("clipDestroyed", clipDestroyed)(
      "clipAttack", clipAttack)("clipAttackRanged", clipAttackRanged)("clipAttackCannibalism", clipAttackCannibalism)(
      "attackMeleeDelay", attackMeleeDelay)("attackRangedDelay", attackRangedDelay)(
      "attackCannibalismDelay", attackCannibalismDelay)("clipMove", clipMove)("clipSpawn", clipSpawn)(
      "clipDestination", clipDestination)("clipConstruct", clipConstruct)("clipDeconstruct", clipDeconstruct)(
      "dontAnimate", dontAnimate);
}

}  // namespace Vantor
