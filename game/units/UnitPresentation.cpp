// Unit's presentation: the animation and sound hooks, which reach the unit's UnitAnimation and UnitAudio, and the
// depth sorting and mirroring of its sprite.
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/units/AnimatedDefender.hpp"
#include "game/units/Unit.hpp"
#include "game/units/UnitAnimation.hpp"
#include "game/units/UnitAudio.hpp"

namespace Vantor {

// The reference is looked up anew at each use. While it yields nothing, the animation hooks do
// nothing, and those that answer a length or delay return 0.
void Unit::SetUnitAnimation(UnitAnimation* animation) { uAnimation = animation; }
void Unit::SetUnitAudio(UnitAudio* audio) { _unitAudio = audio; }

void Unit::PlayAnimIdle() {
  if (UnitAnimation* animation = uAnimation.get()) animation->PlayIdle();
}

void Unit::PlayAnimMovement(float speed) {
  if (UnitAnimation* animation = uAnimation.get()) animation->PlayMove(speed);
}

// The sound is started first and waits out its own delay separately, so the returned value comes
// from the animation alone. The projectile and cannibalism starts work the same way.
float Unit::StartAttackMelee() {
  PlayAudioAttackMelee();
  return PlayAnimAttackMelee();
}

float Unit::StartAttackProjectile() {
  PlayAudioAttackProjectile();
  return PlayAnimAttackProjectile();
}

float Unit::StartCannibalism() {
  PlayAudioAttackCannibalism();
  return PlayAnimAttackCannibalism();
}

float Unit::PlayAnimAttackMelee() {
  UnitAnimation* animation = uAnimation.get();
  return animation ? animation->PlayAttackMelee() : 0;
}

float Unit::PlayAnimAttackProjectile() {
  UnitAnimation* animation = uAnimation.get();
  return animation ? animation->PlayAttackRanged() : 0;
}

float Unit::PlayAnimAttackCannibalism() {
  UnitAnimation* animation = uAnimation.get();
  return animation ? animation->PlayAttackCannibalism() : 0;
}

// An inactive object gets neither sound nor animation, and the 0 tells the caller there is nothing
// to wait for.
float Unit::StartDestroyed() {
  if (!gameObject()->activeInHierarchy()) return 0;
  PlayAudioDie();
  return PlayAnimDestroyed();
}

float Unit::PlayAnimDestroyed() {
  UnitAnimation* animation = uAnimation.get();
  return animation ? animation->PlayDestroyed() : 0;
}

void Unit::PlayAnimByName(const std::string& name) {
  if (UnitAnimation* animation = uAnimation.get()) animation->PlayAnimByName(name, 0);
}

float Unit::GetAnimLength() {
  UnitAnimation* animation = uAnimation.get();
  return animation ? animation->GetCurrentAnimationLength() : 0;
}

void Unit::PlayAudioAttackMelee() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipMeleeLaunch();
}
void Unit::PlayAudioAttackProjectile() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipRangedLaunch();
}
void Unit::PlayAudioAttackCannibalism() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipCannibalismLaunch();
}
void Unit::PlayAudioDie() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipDeath();
}
void Unit::PlayAudioSpawn() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipSpawn();
}
void Unit::PlayAudioMove() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipMove();
}
void Unit::PlayAudioBuild() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipBuild();
}
void Unit::PlayAudioUpgrade() {
  if (UnitAudio* audio = _unitAudio.get()) audio->PlayClipUpgrade();
}


// Has to run before sorting or mirroring can show any effect. An authored flipT is kept. When the
// renderer sits on the unit's own object, flipT stays empty and ApplyFlip does nothing.
void Unit::InitializeSprites() {
  _sprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);  // children wake after the unit
  // Without an authored flip object the sprite's own object is mirrored (never the unit's root, whose scale a
  // template may set).
  if (!flipT.get())
    if (engine::SpriteRenderer* sprite = _sprite.get(); sprite && sprite->gameObject() != gameObject())
      flipT = sprite->gameObject();
}

// With modifier 0, z 2.5 gives order -250 and z 3 gives -300, which draws behind it. The fraction
// is cut off, so units less than 0.01 apart in z can share an order.
void Unit::SortSprite() {
  // Farther back (larger z) draws behind.
  if (engine::SpriteRenderer* sprite = _sprite.get())
    sprite->sortingOrder = -static_cast<int>(std::trunc(transform().position().z * 100 + _sortOrderModifier));
}

// A target decides the facing first: mirrored when it stands at a smaller x. Without one, movement
// along x decides, but only above a speed of _positionDiff: at 0.5 and a frame of 0.02 s, the step
// must exceed 0.01.
void Unit::FlipSprite() {
  float x = transform().position().x;
  if (Unit* aimed = target.get()) {
    ManualFlip(aimed->transform().position().x < x);
  } else {
    float d = std::abs(_lastPositionX - x);
    if (d > _positionDiff * engine::Time::deltaTime()) {
      if (_lastPositionX > x) ManualFlip(true);
      else if (_lastPositionX < x) ManualFlip(false);
    } else if (x == _lastPositionX && !randomFlipping) {
      // Needs an exactly unchanged x; a drift below the threshold leaves the facing as it is. The
      // routine sets randomFlipping, which keeps later frames from starting a second one.
      flipRoutine = StartRoutine(RecurringRandomFlip());
    }
  }
  // Recorded with a target too, so that the first step after losing it is not measured from an old
  // position.
  _lastPositionX = x;
}

void Unit::ManualFlip(bool flip) {
  if (randomFlipping) {
    StopCoroutine(flipRoutine);
    // The routine loops forever and does not clear this flag itself; left set, it would keep idle
    // flipping from starting again.
    randomFlipping = false;
  }
  ApplyFlip(flip);
}

// Sets the sign and keeps the size: 1.5 becomes -1.5 when mirrored, and stays -1.5 if mirrored
// again.
void Unit::ApplyFlip(bool flip) {
  engine::GameObject* flipped = flipT.get();
  if (!flipped) return;
  engine::Vec3 scale = flipped->transform().localScale();
  scale.x = flip ? -std::abs(scale.x) : std::abs(scale.x);
  flipped->transform().SetLocalScale(scale);
}

engine::Routine Unit::RecurringRandomFlip() {
  randomFlipping = true;
  while (true) {
    co_await engine::WaitForSeconds{3};
    // Calls ApplyFlip directly, since ManualFlip would stop this very routine. Draws 0 to 4 mirror
    // the sprite, higher ones turn it back.
    ApplyFlip(engine::Random::Range(0, 10) < 5);
  }
}

void Unit::TurnShootersToTarget() {
  Unit* aimed = target.get();
  if (!aimed) return;
  const engine::Vec3 aim = aimed->transform().position();
  for (const auto& ref : _shootPointAnimation)
    if (AnimatedDefender* shooter = ref.get()) shooter->LookAtTarget(aim);
}

}  // namespace Vantor
