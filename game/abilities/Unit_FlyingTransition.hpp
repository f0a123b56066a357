#pragma once
// Makes an attacker alternate between flying and walking on a fixed timetable: take off, fly, land, walk, and take
// off again, stunned during each change with its animation and sound. The attacker moves between the flying and
// the ground creep layers, so only the units that can hit that layer see it; its own `flying` flag is unchanged.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace Vantor {
class UnitAnimation;
class UnitCreep;
}  // namespace Vantor

class Unit_FlyingTransition : public engine::Component {
  ENGINE_COMPONENT(Unit_FlyingTransition)
  float flightTime = 10;  // seconds flying, after the take-off
  float walkTime = 10;    // seconds walking, after the landing
  std::string flyingAnimationName;
  std::string flyingDeathAnimationName;
  std::string flyingIdleAnimationName;  // declared for the art; no rule plays it
  std::string walkingAnimationName;
  std::string walkingDeathAnimationName;
  std::string walkingIdleAnimationName;  // declared for the art; no rule plays it
  std::string landingTransitionAnimationName;
  std::string landingTransitionAudio;  // sound descriptor (a data path)
  float landingTransitionTime = 0;
  std::string takeOffTransitionAnimationName;
  std::string takeOffTransitionAudio;
  float takeOffTransitionTime = 0;
  engine::Ref<Vantor::UnitCreep> creep;
  engine::Ref<Vantor::UnitAnimation> creepAnimation;

  /// Finds the attacker and its animation; clamps phases that would change state every frame (warned).
  void Awake() override;
  /// Starts the timetable, with a take-off first (on the next frame, once the creep is in play).
  void OnEnable() override;
  void Reflect(engine::Fields& f) override;

  /// Stuns the attacker for the change, plays its animation and sound, and switches layer and animations when it
  /// completes. The change's duration, seconds.
  float Transition(bool toFlying);

 private:
  engine::Routine Timetable();
  engine::Routine SetFlyingAnimations(bool toFlying, float delay);
};
