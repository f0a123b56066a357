#pragma once
// What carries a resolved attack from the attacker to its target: a pitched projectile, a missile on a curve, a
// beam shown for a moment, a delayed effect or an instant melee strike. Taken from the object pool at the shoot
// point, launched with Shoot; on landing, Hit applies the attack (and its splash), spawns the effects and hands
// the object back to the pool.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/units/AttackInstance.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class TrailRenderer;
}  // namespace engine

namespace Vantor {

class Sprite_Positioning;
class Unit;

/// The flight of a shot. The first-person kinds are carried for data but never fly.
enum class _ShootObjectType {
  Projectile = 0,
  Missile = 1,
  Beam = 2,
  Effect = 3,
  FPSProjectile = 4,
  FPSBeam = 5,
  FPSEffect = 6,
  Melee = 7
};

class ShootObject : public engine::Component {
  ENGINE_COMPONENT(ShootObject)
  _ShootObjectType type = _ShootObjectType::Projectile;
  float speed = 5;            // world units per second (projectile, missile); never negative
  float beamDuration = 0.5f;  // seconds a beam shows before it lands
  engine::Ref<engine::GameObject> shootPoint;  // where the shot left; set by Shoot
  bool hit = false;                            // landed: ends every flight
  bool autoSearchLineRenderer = true;          // collect the line renderers below at creation
  std::vector<engine::Ref<engine::LineRenderer>> lineList;
  std::vector<engine::Ref<engine::TrailRenderer>> trailList;  // collected at creation, not otherwise used
  engine::Ref<engine::GameObject> shootEffect;
  bool destroyShootEffect = true;
  float destroyShootDuration = 1.5f;
  engine::Ref<engine::GameObject> hitEffect;
  bool destroyHitEffect = true;
  float destroyHitDuration = 1.5f;
  bool RequireTargetForHitEffect = false;  // no hit effect once the target is gone
  engine::Ref<engine::GameObject> destroyEffect;  // where the shot kills
  bool destroyDestroyEffect = true;
  float destroyDestroyDuration = 1.5f;
  AttackInstance attInstance;
  engine::Ref<engine::GameObject> thisObj;  // cached at creation
  engine::Ref<engine::GameObject> thisT;    // cached at creation
  engine::Ref<Sprite_Positioning> spritePosition;
  engine::Ref<Unit> target;  // cleared when the target is gone (a missile's died, or it left play)
  engine::Vec3 targetPos{0, 0, 0};
  float maxShootAngle = 30;   // degrees: largest launch pitch of a projectile
  float maxShootRange = 0.5f; // distance at which the launch pitch reaches maxShootAngle
  float hitThreshold = 0.15f; // arrival distance; Shoot takes it from the target (at least 0.1)

  /// Creation: caches, the shoot-object layer, line and trail renderers, effect pools; reports bad settings.
  void Awake() override;

  /// Launches `attInst` from `sp`; without a target unit (or its aim point) the object goes straight back.
  void Shoot(AttackInstance attInst, engine::Ref<engine::GameObject> sp);
  /// Lands: effects, drain, the attack on the target or on everything in the splash, then back to the pool (at
  /// once while the target is still known, else after 2 s).
  void Hit();
  /// A melee strike lands at once on the target's aim point.
  void MeleeAttack();
  void ShootEffect();
  void HitEffect(const engine::Vec3& tgtPos);
  void DestroyEffect(const engine::Vec3& tgtPos);

  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine ProjectileRoutine();
  engine::Routine MissileRoutine();
  engine::Routine BeamRoutine();
  engine::Routine EffectRoutine();
  /// Follows the target's aim point while it stays in play as the same unit; forgets it otherwise.
  bool FollowTarget();
  /// Forgets a target that has left play or come back as another unit since the launch.
  void ForgetTargetOutOfPlay();
  void ApplySplash(Unit& attacker, float radius);

  int targetLife_ = -1;  // the target's instanceID at launch: a pooled unit comes back with another
};

}  // namespace Vantor
