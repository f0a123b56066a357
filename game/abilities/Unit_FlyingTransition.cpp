/*
 * Runs a creep's repeating cycle of take-off, flight, landing and walking. OnEnable starts the
 * Timetable routine, which calls Transition at each change and waits for the length it returns.
 * Transition starts the stun, clip and sound at once and leaves the layer and clip swap to
 * SetFlyingAnimations, which waits the same length. Awake must have cached the two references and
 * clamped the times first.
 */
#include "game/abilities/Unit_FlyingTransition.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/units/UnitAnimation.hpp"

namespace {
// The shortest phase: a timetable of zero-length phases would switch layers every frame.
constexpr float kLeastPhase = 0.25f;
}  // namespace

// A missing creep is logged but does not stop the component: Transition checks both references
// before using them.
void Unit_FlyingTransition::Awake() {
  creep = GetComponent<Vantor::UnitCreep>();
  if (!creep) engine::Log::Error("Creep not here?");
  creepAnimation = GetComponent<Vantor::UnitAnimation>();
  // Only the phase below the minimum changes: flight 0 with walk 10 becomes 0.25 and 10. The
  // warning comes first so that it reports the authored values.
  if (flightTime < kLeastPhase || walkTime < kLeastPhase) {
    engine::Log::Warning("Flying transition on {}: flight {} s and walk {} s raised to at least {} s",
                         gameObject()->name(), flightTime, walkTime, kLeastPhase);
    flightTime = std::max(flightTime, kLeastPhase);
    walkTime = std::max(walkTime, kLeastPhase);
  }
  // A negative length becomes 0, which Transition treats as a change without a stun.
  takeOffTransitionTime = std::max(takeOffTransitionTime, 0.0f);
  landingTransitionTime = std::max(landingTransitionTime, 0.0f);
}

void Unit_FlyingTransition::OnEnable() { StartCoroutine(Timetable()); }

engine::Routine Unit_FlyingTransition::Timetable() {
  // A creep taken from the pool is enabled before it is put into play, and putting it into play lifts any stun:
  // the first take-off waits for that.
  co_await engine::NextFrame{};
  while (true) {
    // Phase times start after the change is over: with take-off 1, flight 10, landing 2 and walk
    // 10, a full cycle lasts 23 seconds.
    co_await engine::WaitForSeconds{Transition(true)};
    co_await engine::WaitForSeconds{flightTime};
    co_await engine::WaitForSeconds{Transition(false)};
    co_await engine::WaitForSeconds{walkTime};
  }
}

float Unit_FlyingTransition::Transition(bool toFlying) {
  const float d = toFlying ? takeOffTransitionTime : landingTransitionTime;
  if (Vantor::UnitCreep* attacker = creep.get(); attacker && d > 0) attacker->ApplyStun(d);
  if (Vantor::UnitAnimation* animation = creepAnimation.get())
    animation->PlayAnimByName(toFlying ? takeOffTransitionAnimationName : landingTransitionAnimationName, d);
  const std::string& sound = toFlying ? takeOffTransitionAudio : landingTransitionAudio;
  if (!sound.empty()) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->PlayOneShot(sound);
  }
  // A separate routine does the swap, because the length must be returned at once for Timetable to
  // wait on.
  StartCoroutine(SetFlyingAnimations(toFlying, d));
  return d;
}

engine::Routine Unit_FlyingTransition::SetFlyingAnimations(bool toFlying, float delay) {
  co_await engine::WaitForSeconds{delay};
  if (Vantor::UnitAnimation* animation = creepAnimation.get()) {
    animation->clipMove = toFlying ? flyingAnimationName : walkingAnimationName;
    animation->clipDestroyed = toFlying ? flyingDeathAnimationName : walkingDeathAnimationName;
  }
  // Until the delay has passed the creep keeps its old layer, so it still counts as a ground creep
  // during take-off and as a flying one during landing.
  gameObject()->SetLayer(toFlying ? Vantor::Vantor::GetLayerCreepF() : Vantor::Vantor::GetLayerCreep());
}

void Unit_FlyingTransition::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("flightTime", flightTime)("walkTime", walkTime)("flyingAnimationName", flyingAnimationName)(
      "flyingDeathAnimationName", flyingDeathAnimationName)("flyingIdleAnimationName", flyingIdleAnimationName)(
      "walkingAnimationName", walkingAnimationName)("walkingDeathAnimationName", walkingDeathAnimationName)(
      "walkingIdleAnimationName", walkingIdleAnimationName)(
      "landingTransitionAnimationName", landingTransitionAnimationName)("landingTransitionTime",
                                                                        landingTransitionTime)(
      "takeOffTransitionAnimationName", takeOffTransitionAnimationName)("takeOffTransitionTime",
                                                                        takeOffTransitionTime);
  f.Asset("landingTransitionAudio", landingTransitionAudio).Asset("takeOffTransitionAudio", takeOffTransitionAudio);
}
