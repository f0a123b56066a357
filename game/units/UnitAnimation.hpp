#pragma once
// Plays a unit's named animation states on the engine's data-defined animator, with a lock: while `dontAnimate`
// is set, ordinary play requests are ignored (death overrides it). Lives on the unit's object and registers itself
// as that unit's uAnimation before the first frame.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
}

namespace Vantor {

class UnitAnimation : public engine::Component {
  ENGINE_COMPONENT(UnitAnimation)
  /// The state machine played; the first one below the object when not set.
  engine::Ref<engine::Animator> animator;
  std::string clipIdle = "Idle";
  std::string clipHit;  // no rule plays it
  std::string clipDestroyed = "Die";
  std::string clipAttack = "AttackMelee";
  std::string clipAttackRanged = "AttackRanged";
  std::string clipAttackCannibalism = "AttackMelee";
  float attackMeleeDelay = 0;        // seconds from the start of the melee animation to the strike
  float attackRangedDelay = 0;       // seconds from the start of the ranged animation to the release
  float attackCannibalismDelay = 0;  // seconds from the start of the cannibal animation to the bite
  std::string clipMove = "Move";
  std::string clipSpawn, clipDestination, clipConstruct, clipDeconstruct;  // no rule plays them
  /// The lock: while set, PlayAnimation without overrideLock does nothing.
  bool dontAnimate = false;

  /// Finds the animator and registers with the unit on this object.
  void Start() override;

  /// Plays `animName` from its start unless locked (and not overridden), already playing, empty or unknown; then
  /// locks for `lockTime` seconds of game time (0: until the next frame). Unknown names are logged once each.
  void PlayAnimation(const std::string& animName, float lockTime, bool overrideLock);
  /// Sets the lock, waits lockTime seconds, clears it. Locks are not counted: the first to end clears the flag.
  engine::Routine LockAnimation(float lockTime);
  /// The current state is `animName` and no lock is set.
  bool IsPlaying(const std::string& animName) const;
  /// Seconds of the current state; 0 while locked; attackMeleeDelay without an animator.
  float GetCurrentAnimationLength() const;

  void PlayIdle() { PlayAnimation(clipIdle, 0, false); }
  /// The move state unless an attack state plays; the speed is not used.
  void PlayMove(float speed);
  /// The death state, overriding the lock. Answers the seconds a death takes to show: 3.
  float PlayDestroyed();
  /// Each answers its delay from the start of the animation to the strike.
  float PlayAttackMelee();
  float PlayAttackRanged();
  float PlayAttackCannibalism();
  void PlayAnimByName(const std::string& name, float lockTime) { PlayAnimation(name, lockTime, false); }
  void PlaySpawn() {}
  void PlayHit() {}
  void PlayConstruct() {}
  void PlayDeconstruct() {}
  float PlayDestination() { return 0; }

  void Reflect(engine::Fields& f) override;

 private:
  engine::Animator* FindAnimator();
  void ReportMissing(const std::string& animName);
  /// Which of the move and attack clips each state of `machine` is, by its index: PlayMove asks every frame.
  void MatchClips(const engine::Animator& machine);

  enum ClipMatch : unsigned char { kMove = 1, kAttack = 2, kAttackRanged = 4 };
  const engine::Animator* matchedFor_ = nullptr;
  std::vector<unsigned char> clipsOfState_;

  std::vector<std::string> reportedMissing_;
};

}  // namespace Vantor
