/*
 * Carries a resolved attack to its target and lands it. Shoot stores the attack, the target and
 * the target's instanceID, then starts the coroutine for the kind of flight, or strikes at once
 * for melee. Projectile, missile and beam re-read the aim point as they go and keep the last known
 * one when the target leaves play. Every flight ends in Hit, which applies drain, then the attack
 * or its splash, and returns the object to the pool. Because the object is reused, Shoot has to
 * reset what the previous flight left behind.
 */
#include "game/units/ShootObject.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/Sprite_Positioning.hpp"
#include "game/units/Unit.hpp"


namespace Vantor {

namespace {
constexpr float kSteerSeconds = 3.5f;   // a projectile steers its pitch this long, then aims straight
constexpr float kEffectDelay = 0.125f;
// In seconds. Keeps a point-blank missile in the air long enough to be seen and its flight time, a
// divisor, above 0.
constexpr float kMissileMinTime = 0.5f;
constexpr float kMissileBow = 15;       // the curve reaches at least this far out towards +z
constexpr float kLostTargetReturn = 2;  // seconds a shot whose target is gone stays after landing

void SpawnEffect(const engine::Ref<engine::GameObject>& effect, const engine::Vec3& pos, const engine::Quat& rot,
                 bool timed, float duration) {
  if (const engine::GameObject* art = effect.get()) ObjectPoolManager::Spawn(art, pos, rot, timed ? duration : -1, 2);
}

// Needs a unit whose GetTargetT is not null; Shoot turns others away before a flight starts.
engine::Vec3 AimPoint(const Unit& unit) { return unit.GetTargetT()->transform().position(); }
}  // namespace

void ShootObject::Awake() {
  thisObj = gameObject();
  thisT = gameObject();
  gameObject()->SetLayer(Vantor::GetLayerShootObject());
  if (autoSearchLineRenderer)
    for (engine::LineRenderer* line : gameObject()->GetComponentsInChildren<engine::LineRenderer>(true))
      lineList.emplace_back(line);
  for (engine::TrailRenderer* trail : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true))
    trailList.emplace_back(trail);
  for (const engine::Ref<engine::GameObject>* effect : {&shootEffect, &hitEffect, &destroyEffect})
    if (const engine::GameObject* art = effect->get()) ObjectPoolManager::New(art, 2);
  // A component assigned in the data wins; the search only fills the gap.
  if (!spritePosition.get()) spritePosition = gameObject()->GetComponentInChildren<Sprite_Positioning>(true);

  if (speed < 0)
    engine::Log::Error("ShootObject '{}': speed {} is negative; its shots land where they leave", gameObject()->name(),
                       speed);
  if (type == _ShootObjectType::Beam && lineList.empty())
    engine::Log::Error("ShootObject '{}': a beam needs a LineRenderer on or below it; nothing is drawn",
                       gameObject()->name());
}

void ShootObject::Shoot(AttackInstance attInst, engine::Ref<engine::GameObject> sp) {
  Unit* aimed = attInst.tgtUnit.get();
  if (!aimed || !aimed->GetTargetT()) {
    ObjectPoolManager::Unspawn(gameObject());
    return;
  }
  attInstance = attInst;
  target = aimed;
  // Remembered beside the reference because a pooled unit keeps its address when it comes back as
  // another unit; only the ID tells them apart.
  targetLife_ = aimed->instanceID;
  targetPos = AimPoint(*aimed);
  // The floor matters: arrival is tested as distance < hitThreshold, which a threshold of 0 would
  // fail even with the shot exactly on its target.
  hitThreshold = std::max(0.1f, aimed->hitThreshold);
  shootPoint = sp;
  // Has to come before ShootEffect, which spawns its effect with this rotation.
  if (engine::GameObject* point = sp.get()) transform().SetRotation(point->transform().rotation());

  ShootEffect();
  // A pooled object still has hit set from its last landing; left so, the flight loops would end
  // before their first step and never land.
  hit = false;
  if (speed < 0 && (type == _ShootObjectType::Projectile || type == _ShootObjectType::Missile)) {
    Hit();  // a shot that could only fly away from its target lands at once rather than never
    return;
  }
  switch (type) {
    case _ShootObjectType::Projectile: StartCoroutine(ProjectileRoutine()); break;
    case _ShootObjectType::Missile: StartCoroutine(MissileRoutine()); break;
    case _ShootObjectType::Beam: StartCoroutine(BeamRoutine()); break;
    case _ShootObjectType::Effect: StartCoroutine(EffectRoutine()); break;
    case _ShootObjectType::Melee: MeleeAttack(); break;
    case _ShootObjectType::FPSProjectile:
    case _ShootObjectType::FPSBeam:
    case _ShootObjectType::FPSEffect: break;
  }
}

void ShootObject::ForgetTargetOutOfPlay() {
  Unit* aimed = target.get();
  if (!aimed) return;
  // A unit handed back to the pool is parked far away, and may come back as another unit: chasing it would fly
  // off for good or land an old attack on a newcomer.
  if (!aimed->gameObject()->activeInHierarchy() || aimed->instanceID != targetLife_) target.reset();
}

// Leaves targetPos untouched when the target is lost, so the shot flies on to the last aim point
// and lands there.
bool ShootObject::FollowTarget() {
  ForgetTargetOutOfPlay();
  Unit* aimed = target.get();
  if (!aimed) return false;
  targetPos = AimPoint(*aimed);
  return true;
}

// Launches with an extra pitch and blends it into a direct aim as the remaining distance shrinks,
// which bends the path into an arc.
engine::Routine ShootObject::ProjectileRoutine() {
  transform().LookAt(targetPos);
  float distance = engine::Vector::Distance(transform().position(), targetPos);
  float p = std::min(1.0f, distance / maxShootRange);
  // With maxShootAngle 30 and maxShootRange 0.5, a target 0.25 away gives p = 0.5 and a pitch of
  // 15 degrees; from 0.5 on it is the full 30.
  transform().Rotate(engine::Vec3(-p * maxShootAngle, 0, 0));
  float start = engine::Time::time();
  // Read after the rotation above, so it holds the launch pitch the blend starts from.
  float iniRotX = transform().eulerAngles().x;
  float y0 = std::min(targetPos.y, transform().position().y);
  float totalDist = distance;

  while (!hit) {
    FollowTarget();
    engine::Vec3 position = transform().position();
    // Measured from the shot's x and z at the lower of the two launch heights, so height gained in
    // the arc does not count as distance still to go.
    float dh = engine::Vector::Distance(engine::Vec3(position.x, y0, position.z), targetPos);
    float d = engine::Vector::Distance(position, targetPos);
    if (d < hitThreshold) break;

    engine::Vec3 toward = targetPos - position;
    if (engine::Time::time() - start < kSteerSeconds) {
      // Share of the way left. With totalDist 4 and dh 1, r is 0.25 and the pitch has gone 0.75 of
      // the way from launch pitch to direct aim.
      float r = totalDist > 0 ? std::min(1.0f, dh / totalDist) : 0.0f;
      if (toward != engine::Vector::zero) {
        engine::Vec3 aim = engine::Quaternion::EulerAngles(engine::Quaternion::LookRotation(toward));
        float pitch = engine::Mathf::LerpAngle(iniRotX, aim.x, 1 - r);
        transform().SetRotation(engine::Quaternion::Euler(pitch, aim.y, aim.z));
      }
    } else {
      transform().LookAt(targetPos);
    }
    // Never farther than the target: a fast shot stops on it instead of passing through.
    transform().SetPosition(position + transform().forward() * std::min(speed * engine::Time::deltaTime(), d));
    // Tested again after the move, so a shot that has just arrived lands in this frame instead of
    // the next.
    if (engine::Vector::Distance(transform().position(), targetPos) < hitThreshold) break;
    co_await engine::NextFrame{};
  }
  // Hit may have been called while the routine was suspended; a second call would apply the attack
  // twice.
  if (!hit) Hit();
}

// Flies a cubic Bezier curve by time rather than by distance: it is at the end point when t
// reaches 1, so no arrival threshold is needed. A moving target shifts the end of the curve, not
// the flight time.
engine::Routine ShootObject::MissileRoutine() {
  Sprite_Positioning* sorter = spritePosition.get();
  int savedOrder = sorter ? sorter->_orderModifier : 0;
  if (sorter) sorter->_orderModifier = 100000;  // drawn above everything while it flies

  engine::Vec3 last = targetPos;
  float totalDist = engine::Vector::Distance(transform().position(), targetPos);
  // A distance of 10 at speed 5 takes 2 s; a distance of 1 would take 0.2 s and is raised to 0.5.
  // Speed 0 also gives 0.5 instead of a division by zero.
  float estimateTime = std::max(speed > 0 ? totalDist / speed : kMissileMinTime, kMissileMinTime);
  engine::Vec3 start = transform().position();
  float elapsed = 0;
  // Drawn once per flight, so the end point moves with the target instead of jittering from frame
  // to frame.
  engine::Vec3 offset(static_cast<float>(engine::Random::Range(-1, 1)) * 0.5f, 0,
                      static_cast<float>(engine::Random::Range(-1, 1)) * 0.5f);

  while (!hit) {
    // FollowTarget alone would keep a dead unit whose object is still active; a missile lets go of
    // it and finishes at the last point.
    if (Unit* aimed = target.get(); aimed && aimed->IsDestroyed()) target.reset();
    if (FollowTarget()) last = targetPos + offset;
    // Includes the offset, so the hit effect, the impact point and the splash centre lie where the
    // missile ends, not on the bare aim point.
    targetPos = last;
    float t = std::min(elapsed / estimateTime, 1.0f);
    // Both control points are displaced by the same bow, c1 from the start and c2 from the end. At
    // distance 10 the bow is 1.5 up and 15 towards +z; halfway, the missile is 0.75 of that,
    // 11.25, out from the straight line.
    engine::Vec3 c1 = start + engine::Vec3(0, 0.1f, 1) * std::max(totalDist, kMissileBow);
    engine::Vec3 c2 = c1 + (last - start);
    float u = 1 - t;
    engine::Vec3 point = u * u * u * start + 3 * t * u * u * c1 + 3 * t * t * u * c2 + t * t * t * last;
    // Turned before it moves, so that it faces along the curve; with no movement there is no
    // direction to face.
    if (point != transform().position()) transform().LookAt(point);
    transform().SetPosition(point);

    co_await engine::WaitForEndOfFrame{};
    elapsed += engine::Time::deltaTime();
    // t dates from before the wait, so the missile has already been placed on its end point when
    // it lands.
    if (t >= 1) {
      // Restored before Hit gives the object back to the pool. The reference is read again because
      // the component may have gone during the waits; sorter only tells whether savedOrder was
      // really read.
      if (Sprite_Positioning* after = spritePosition.get(); after && sorter) after->_orderModifier = savedOrder;
      if (!hit) Hit();
      co_return;
    }
  }
}

// Redraws the beam each frame between shoot point and target, and lands the attack when
// beamDuration has passed, not when the beam appears. If the shoot point goes, the beam keeps its
// last origin.
engine::Routine ShootObject::BeamRoutine() {
  float start = engine::Time::time();
  engine::Vec3 from = transform().position();
  if (engine::GameObject* point = shootPoint.get()) from = point->transform().position();
  while (!hit) {
    FollowTarget();
    if (engine::GameObject* point = shootPoint.get()) from = point->transform().position();
    float length = engine::Vector::Distance(from, targetPos);
    // Stops hitThreshold short of the aim point: length 4 and threshold 0.15 draw 3.85. A target
    // nearer than the threshold gives a beam of no length, and length 0 skips the division.
    engine::Vec3 end = length > 0 ? from + (targetPos - from) / length * std::max(0.0f, length - hitThreshold) : from;
    for (const auto& ref : lineList) {
      engine::LineRenderer* line = ref.get();
      if (!line) continue;
      line->SetPositionCount(2);
      line->SetPosition(0, from);
      line->SetPosition(1, end);
    }
    if (engine::Time::time() - start > beamDuration) {
      Hit();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Does not follow the target during the delay; the attack lands at the aim point read at launch.
engine::Routine ShootObject::EffectRoutine() {
  co_await engine::WaitForSeconds{kEffectDelay};
  if (!hit) Hit();
}

void ShootObject::MeleeAttack() {
  if (Unit* aimed = target.get()) targetPos = AimPoint(*aimed);
  Hit();
}

void ShootObject::Hit() {
  // Set first, so a flight still suspended sees it on resuming and does not land again.
  hit = true;
  // Effect and melee shots have not checked since launch; the hit effect and the choice of whom to
  // strike below depend on the answer.
  ForgetTargetOutOfPlay();
  HitEffect(targetPos);
  attInstance.impactPoint = targetPos;

  Unit* attacker = attInstance.srcUnit.get();  // may be gone: a shot outlives the unit that fired it
  if (attacker) {
    // Settled before the attack is applied, and even if the target is gone. A drain of -3 costs
    // the attacker 3 through ApplyDamage.
    if (attInstance.damageDrain > 0) attacker->RestoreHP(attInstance.damageDrain);
    else if (attInstance.damageDrain < 0) attacker->ApplyDamage(-attInstance.damageDrain);
  }

  // Splash needs the attacker for its target mask and its fresh attacks; without one the radius is
  // 0 and only the original target is struck.
  float radius = attacker ? attacker->GetAOERadius() : 0;
  if (attacker && radius > 0) {
    ApplySplash(*attacker, radius);
  } else if (Unit* aimed = target.get()) {
    aimed->ApplyEffect(attInstance);
    if (attInstance.destroy) DestroyEffect(targetPos);
  }

  if (target.get()) ObjectPoolManager::Unspawn(gameObject());
  else ObjectPoolManager::Unspawn(gameObject(), kLostTargetReturn);
}

// The original target takes the attack resolved at launch; every other unit caught gets its own,
// resolved now from the attacker's present state.
void ShootObject::ApplySplash(Unit& attacker, float radius) {
  // Collected before any attack lands: a death may deactivate objects and change what the query would see.
  static thread_local std::vector<engine::Collider*> colliders;
  // The shared collider list is copied into splash before the first attack lands, so a nested
  // splash may refill it.
  engine::Physics::OverlapSphere(targetPos, radius, attacker.GetTargetMask(), colliders);
  // The lists are shared by every shot, so that no copy of a pool has to grow its own. One list per nesting level:
  // an attack landing here may set off another splash (a death that fires), which takes the next list.
  static thread_local std::deque<std::vector<engine::Ref<Unit>>> lists;
  static thread_local size_t depth = 0;
  // A deque keeps references to its elements valid when it grows at the end; with a vector, a
  // nested call could move the list an outer call is still walking.
  if (lists.size() <= depth) lists.emplace_back();
  std::vector<engine::Ref<Unit>>& splash = lists[depth];
  // Lowers depth again however the function is left, so the next splash finds its list.
  struct Nesting {
    size_t& depth;
    explicit Nesting(size_t& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(depth);
  splash.clear();
  for (engine::Collider* collider : colliders)
    if (Unit* unit = collider->GetComponent<Unit>(); unit && !unit->IsDestroyed()) splash.emplace_back(unit);

  engine::Ref<Unit> source(&attacker);
  for (const engine::Ref<Unit>& ref : splash) {
    Unit* unit = ref.get();
    // An attack earlier in this loop may have removed the unit.
    if (!unit) continue;
    if (unit == target.get()) {
      unit->ApplyEffect(attInstance);
      if (attInstance.destroy) DestroyEffect(targetPos);
      continue;
    }
    AttackInstance fresh(source, ref);
    // Set before Process, since it decides between projectile and melee damage values.
    fresh.ranged = attInstance.ranged;
    // Only unit attacks fly as shots so far; an ability's splash is resolved from its buff (Process_Ability) once
    // unit abilities fire shots.
    fresh.Process();
    unit->ApplyEffect(fresh);
    if (fresh.destroy) DestroyEffect(unit->transform().position());
  }
}

void ShootObject::ShootEffect() {
  SpawnEffect(shootEffect, transform().position(), transform().rotation(), destroyShootEffect, destroyShootDuration);
}

void ShootObject::HitEffect(const engine::Vec3& tgtPos) {
  if (RequireTargetForHitEffect && !target.get()) return;
  const engine::GameObject* art = hitEffect.get();
  // Uses the effect template's own rotation, whereas the shoot and destroy effects take the
  // shot's.
  if (art) SpawnEffect(hitEffect, tgtPos, art->transform().rotation(), destroyHitEffect, destroyHitDuration);
}

void ShootObject::DestroyEffect(const engine::Vec3& tgtPos) {
  SpawnEffect(destroyEffect, tgtPos, transform().rotation(), destroyDestroyEffect, destroyDestroyDuration);
}

// Settings only: the state of a flight, such as target, attInstance and hit, is left out.
// hitThreshold is listed, but each launch overwrites it from the target.
void ShootObject::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("shootObjectType", type)("speed", speed)("beamDuration", beamDuration)("autoSearchLineRenderer", autoSearchLineRenderer)(
      "lineList", lineList)("shootEffect", shootEffect)("destroyShootEffect", destroyShootEffect)(
      "destroyShootDuration", destroyShootDuration)("hitEffect", hitEffect)("destroyHitEffect", destroyHitEffect)(
      "destroyHitDuration", destroyHitDuration)("RequireTargetForHitEffect", RequireTargetForHitEffect)(
      "destroyEffect", destroyEffect)("destroyDestroyEffect", destroyDestroyEffect)(
      "destroyDestroyDuration", destroyDestroyDuration)("spritePosition", spritePosition)(
      "maxShootAngle", maxShootAngle)("maxShootRange", maxShootRange)("hitThreshold", hitThreshold);
}

}  // namespace Vantor
