#pragma once
// The animated shooter on one of a unit's shoot points: plays its ranged attack when the unit fires from that point,
// returns to idle when the animation is over, and turns the shooter sprite to face the target.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class UnitAnimation;

class AnimatedDefender : public engine::Component {
  ENGINE_COMPONENT(AnimatedDefender)
  /// Where a shot leaves from; the own object when not set.
  engine::Ref<engine::GameObject> ShootPoint;
  /// The shooter's animation driver; the first one on or below this object when not set.
  engine::Ref<UnitAnimation> _animator;

  void Awake() override;

  /// Starts the ranged attack animation and answers the seconds before the shot leaves (0 without a driver).
  float Shoot();
  /// Mirrors the shooter to face a target to its left, unmirrors it for one to its right; the same x leaves it.
  void LookAtTarget(const engine::Vec3& targetPosition);
  /// The object a shot leaves from (ShootPoint, else this one).
  engine::GameObject* GetShootPoint() const;

  void Reflect(engine::Fields& f) override;

 private:
  /// Three end-of-frame waits (the attack state's lock clears meanwhile), the state's length, then idle.
  engine::Routine ShootRoutine();
};

}  // namespace Vantor
