// Unit's target scan and its ranged attack cycle, and the pooled effects units spawn.
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/AnimatedDefender.hpp"
#include "game/units/ShootObject.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

namespace {
constexpr float kScanInterval = 0.1f;
constexpr int kShotsMadeAhead = 3;
}  // namespace

// Scans before the first wait, so a unit can have a target as soon as the routine starts.
engine::Routine Unit::ScanForTargetRoutine() {
  while (true) {
    ScanForTarget();
    co_await engine::WaitForSeconds{kScanInterval};
  }
}

// Keeps a target that is still in play and in range, and looks for a new one only after dropping
// it. While the unit is destroyed, under construction or stunned, `target` is left as it was.
void Unit::ScanForTarget() {
  if (destroyed || IsInConstruction() || stunned) return;
  const engine::Vec3 position = transform().position();
  // The wider of the two ranges counts: with 10 and 2, units are sought up to 10 away.
  const float range = std::max(GetProjectileRange(), GetMeleeTargetingRange());
  if (Unit* kept = target.get()) {
    // A target that has gone back to the pool is as gone as a dead one.
    bool inPlay = !kept->IsDestroyed() && kept->gameObject()->activeInHierarchy();
    if (inPlay && engine::Vector::Distance(position, kept->transform().position()) <= range) return;
    target.reset();
  }

  // Every scan of every unit runs ten times a second: the candidates' list is kept, not rebuilt.
  static thread_local std::vector<Unit*> candidates;
  // The list is shared by all units scanning on this thread, so its pointers are used only within
  // this call.
  Vantor::GetUnitInRange(position, range, GetRangeMin(), maskTarget, candidates);
  if (candidates.empty()) return;

  // Strict comparisons: on a tie the earliest in the query's order wins.
  Unit* chosen = nullptr;
  float best = std::numeric_limits<float>::infinity();
  switch (targetPriority) {
    case _TargetPriority::Nearest:
      for (Unit* unit : candidates)
        if (float d = engine::Vector::Distance(position, unit->transform().position()); best > d) {
          chosen = unit;
          best = d;
        }
      break;
    case _TargetPriority::Weakest:
      for (Unit* unit : candidates)
        if (best > unit->HP) {
          chosen = unit;
          best = unit->HP;
        }
      break;
    case _TargetPriority::Toughest:
      // Starting from 0 rather than infinity reverses the search; a unit with no hit points left
      // is not chosen.
      best = 0;
      for (Unit* unit : candidates)
        if (best < unit->HP) {
          chosen = unit;
          best = unit->HP;
        }
      break;
    case _TargetPriority::First:
      // The smallest remaining distance to the destination wins, so the creep furthest along is
      // shot first.
      for (Unit* unit : candidates)
        if (float d = unit->GetDistFromDestination(); best > d) {
          chosen = unit;
          best = d;
        }
      break;
    case _TargetPriority::Random:
      chosen = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
      break;
  }
  target = chosen;
}

engine::Routine Unit::TurretRoutine() {
  // Runs from the back so that erasing does not shift entries still to be visited: in {A, null,
  // B}, B is checked, the gap removed, then A checked. An empty list skips the loop.
  for (size_t i = shootPoints.size(); i-- > 0;)
    if (!shootPoints[i].get()) shootPoints.erase(shootPoints.begin() + static_cast<std::ptrdiff_t>(i));
  if (shootPoints.empty()) {
    engine::Log::Error("ShootPoint not assigned for unit - {}, auto assigned", unitName);
    shootPoints.emplace_back(gameObject());
  }
  // Covers every upgrade level, so shots of later levels are prepared before the first attack too.
  for (const UnitStat& stat : stats)
    for (const engine::Ref<ShootObject>* kind : {&stat.shootObjectRanged, &stat.shootObjectMelee})
      if (const ShootObject* shot = kind->get()) ObjectPoolManager::New(shot->gameObject(), kShotsMadeAhead);
  co_await engine::NextFrame{};

  while (true) {
    if (!target.get() || stunned || IsInConstruction()) {
      co_await engine::NextFrame{};
      continue;
    }
    // Fixed for the whole cycle: if a scan changes `target` between two shooters, the remaining
    // shots still go to this one.
    engine::Ref<Unit> cycleTarget = target;
    // The shooters' delays are taken out of the cooldown. With cooldown 1, two shooters at 0.25
    // each and 0.1 between shoot points, 1 - 2 * 0.35 leaves 0.3 to wait.
    float timeTillNextAttack = GetProjectileCoolDown();
    // The shooters are fixed at creation; each is looked up again after every wait.
    for (size_t i = 0; i < _shootPointAnimation.size(); ++i) {
      // Each shooter gets its own attack instance, processed before the shooting delay, so the
      // shot leaves with what was settled then.
      AttackInstance attInstance(this, cycleTarget);
      attInstance.ranged = true;
      attInstance.Process();
      engine::Log::Debug("About to shoot");

      AnimatedDefender* shooter = _shootPointAnimation[i].get();
      float d = shooter ? shooter->Shoot() : 0;
      PlayAudioAttackProjectile();
      timeTillNextAttack -= d;
      // Without a delay the shot leaves in the same frame.
      if (d > 0) co_await engine::WaitForSeconds{d};

      if (AnimatedDefender* after = _shootPointAnimation[i].get()) FireShot(attInstance, *after);
      if (delayBetweenShootPoint > 0) {
        timeTillNextAttack -= delayBetweenShootPoint;
        co_await engine::WaitForSeconds{delayBetweenShootPoint};
      }
    }
    // A cycle that took longer than the cooldown starts the next one on the next frame.
    co_await engine::WaitForSeconds{timeTillNextAttack};
  }
}

// Spawns the shot at the shooter's shoot point with no time limit (-1), then hands it the attack.
// If the pool gives no object, or one without a ShootObject, nothing is fired.
void Unit::FireShot(const AttackInstance& attInstance, AnimatedDefender& shooter) {
  const ShootObject* kind = GetShootObjectRanged().get();
  if (!kind) {
    engine::Log::Error("Unit {} fires without a ranged shoot object; no shot leaves", unitName);
    return;
  }
  engine::GameObject* point = shooter.GetShootPoint();
  engine::GameObject* object = ObjectPoolManager::Spawn(kind->gameObject(), point->transform().position(),
                                                        point->transform().rotation(), -1, 2);
  if (ShootObject* shot = object ? object->GetComponent<ShootObject>() : nullptr) shot->Shoot(attInstance, point);
}

// Takes its position from the parent but its rotation from this unit. Any negative time, such as
// -0.5, becomes -1, the pool's value for no time limit. The caller must expect nullptr.
engine::GameObject* Unit::SpawnEffectObject(const engine::GameObject* effect, engine::GameObject* effectParent,
                                            float autoDestroyTime) {
  if (!effect || !effectParent) return nullptr;
  engine::GameObject* copy =
      ObjectPoolManager::Spawn(effect, effectParent->transform().position(), transform().rotation(),
                               autoDestroyTime < 0 ? -1 : autoDestroyTime, 2);
  if (copy) copy->SetParent(effectParent);
  return copy;
}

}  // namespace Vantor
