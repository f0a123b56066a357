/*
 * Plays a shooter's ranged attack and brings it back to idle afterwards. Shoot starts the
 * animation and hands its result to the caller at once, while ShootRoutine waits alongside and
 * ends the attack by itself. Facing the target and finding the shot's origin are separate calls
 * that do not depend on a shot.
 */
#include "game/units/AnimatedDefender.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "game/units/UnitAnimation.hpp"


namespace Vantor {

void AnimatedDefender::Awake() {
  if (!_animator.get()) _animator = gameObject()->GetComponentInChildren<UnitAnimation>(true);
}

float AnimatedDefender::Shoot() {
  // On an inactive object the routine is not started, though the attack is still requested from
  // the driver below.
  if (gameObject()->activeInHierarchy()) StartCoroutine(ShootRoutine());
  UnitAnimation* animation = _animator.get();
  return animation ? animation->PlayAttackRanged() : 0;
}

engine::Routine AnimatedDefender::ShootRoutine() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  UnitAnimation* animation = _animator.get();
  if (!animation) co_return;
  // The length is read after the three frame waits, so it belongs to the state current by then,
  // not to the one before the shot.
  co_await engine::WaitForSeconds{animation->GetCurrentAnimationLength()};
  if (UnitAnimation* after = _animator.get()) after->PlayIdle();  // looked up again: the wait may outlive it
}

void AnimatedDefender::LookAtTarget(const engine::Vec3& targetPosition) {
  // Compares world x alone; the target's height and depth do not affect the facing.
  float x = transform().position().x;
  if (targetPosition.x > x) transform().SetLocalScale(engine::Vec3(1, 1, 1));
  else if (targetPosition.x < x) transform().SetLocalScale(engine::Vec3(-1, 1, 1));
}

engine::GameObject* AnimatedDefender::GetShootPoint() const {
  if (engine::GameObject* point = ShootPoint.get()) return point;
  return gameObject();
}

void AnimatedDefender::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("ShootPoint", ShootPoint)("_animator", _animator);
}

}  // namespace Vantor
