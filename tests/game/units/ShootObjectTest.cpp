// Shoot-object flights (projectile, missile, beam, effect, melee), landing with splash and drain, and the return to
// the pool.
#include <gtest/gtest.h>

#include <cmath>

#include "UnitTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/units/ShootObject.hpp"

using namespace Vantor;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec3;
using units_test::kFrame;
using units_test::UnitTestWorld;

namespace {

// Layer 31 is the top bit of a 32-bit mask, so the shift that builds maskTarget needs the unsigned
// 1u; a signed 1 would overflow.
constexpr int kCreepLayer = 31;

// Builds attackers, targets and shot templates, and fires shots through the object pool. A test
// makes a template, passes it to Fire, runs the world until the shot reports a hit, and then reads
// hit points or the number of pooled objects in play.
class ShootObjects : public UnitTestWorld {
 protected:
  // The pool manager has to exist before the first Fire, which spawns through it, and InPlay reads
  // its lists.
  void SetUp() override {
    UnitTestWorld::SetUp();
    ObjectPoolManager::Init();
  }

  Unit* MakeAttacker(float damage = 4, float aoeRadius = 0) {
    return MakeUnit([&](Unit& u) {
      // Equal minimum and maximum leave no spread in the damage, so tests can expect exact
      // results: 100 hit points less 4 are 96.
      u.stats[0].projectileDamageMin = u.stats[0].projectileDamageMax = damage;
      u.stats[0].aoeRadius = aoeRadius;
      u.maskTarget = 1u << kCreepLayer;
      u.defaultHP = 100;
    });
  }
  Unit* MakeTarget(const Vec3& position, float hp = 100) {
    // The layer matches the attackers' target mask and the collider lets splash find the unit. The
    // hit threshold of 0.1 is the distance at which a shot counts as arrived, which other tests
    // use in their expected positions.
    Unit* unit = MakeUnit([&](Unit& u) {
      u.defaultHP = hp;
      u.hitThreshold = 0.1f;
      u.gameObject()->SetLayer(kCreepLayer);
      u.gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    });
    unit->transform().SetPosition(position);
    return unit;
  }

  /// A shot template of this kind (owned by the test).
  engine::GameObject* MakeShotKind(_ShootObjectType type, float speed = 5,
                                   const std::function<void(ShootObject&)>& configure = {}) {
    auto source = engine::GameObject::CreateTemplate("Shot");
    auto* shot = source->AddComponent<ShootObject>();
    shot->type = type;
    shot->speed = speed;
    // The template is configured before it is handed out, so shots spawned from it later start
    // with these settings.
    if (configure) configure(*shot);
    shotKinds_.push_back(std::move(source));
    // The vector owns the template through a unique_ptr, so the raw pointer stays valid when the
    // vector grows.
    return shotKinds_.back().get();
  }
  engine::GameObject* MakeEffectKind(const std::string& name) {
    // An empty object will do, since tests just count how many copies the pool has in play.
    shotKinds_.push_back(engine::GameObject::CreateTemplate(name));
    return shotKinds_.back().get();
  }

  /// Fires a resolved attack of `attacker` on `target` from `from`.
  ShootObject* Fire(engine::GameObject* kind, Unit* attacker, Unit* target, const Vec3& from = Vec3(0, 0, 0),
                    const std::function<void(AttackInstance&)>& adjust = {}) {
    AttackInstance attack(attacker, target);
    // The attack is resolved first, so adjust overwrites results such as the drain and leaves the
    // inputs of the calculation alone.
    attack.Process();
    if (adjust) adjust(attack);
    engine::GameObject* object = ObjectPoolManager::Spawn(kind, from, engine::Quaternion::identity, -1, 2);
    auto* shot = object->GetComponent<ShootObject>();
    shot->Shoot(attack, nullptr);
    // A melee shot, or one without a target, may already be back in the pool here. The pointer can
    // still be read, because the pool deactivates objects and keeps them.
    return shot;
  }

  static int InPlay(const engine::GameObject* kind) {
    // A negative id means that nothing of this kind has been pooled yet, which counts as none in
    // play.
    int id = ObjectPoolManager::GetPoolID(kind);
    return id < 0 ? 0 : static_cast<int>(ObjectPoolManager::instance->poolList[static_cast<size_t>(id)].activeList.size());
  }

  /// Game seconds from now until the target has lost hit points (limit: 10 s).
  float SecondsUntilHit(Unit* target) {
    // The starting value is read at the time of the call, so call this before the shot can land;
    // damage dealt earlier goes unnoticed.
    float hp = target->HP;
    return SecondsUntil([&] { return target->HP < hp; }, 10);
  }

 private:
  // Keeps the templates alive for the whole test, as the pool is searched with pointers to them.
  std::vector<std::unique_ptr<engine::GameObject>> shotKinds_;
};

// Forward has length 1, so its y is the sine of the pitch: a y of 0.5 gives 30 degrees.
float PitchUpDegrees(const engine::Transform& t) { return std::asin(t.forward().y) * 180.0f / 3.14159265f; }

TEST_F(ShootObjects, ProjectileLeavesPitchedUpByDistance) {
  struct Case {
    float distance;
    float pitch;
  };
  // A near target gets a flatter launch, 15 degrees at 0.25 units, and the pitch stays at 30 from
  // 2 units to 10. It is read straight after firing, before a frame has run.
  for (const Case& c : {Case{0.25f, 15}, Case{2, 30}, Case{10, 30}}) {
    Unit* target = MakeTarget(Vec3(c.distance, 0, 0));
    ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Projectile, 0.001f), MakeAttacker(), target);
    EXPECT_NEAR(PitchUpDegrees(shot->transform()), c.pitch, 0.1f) << "at " << c.distance;
  }
}

TEST_F(ShootObjects, ProjectileClosesInEveryFrameAndNeverOvershoots) {
  // A step is never longer than the distance left, so however fast the shot, it only ever gets nearer.
  for (float speed : {2.0f, 40.0f, 5000.0f}) {
    // The target is about 3.16 units away. At speed 5000 one frame covers far more than that, so
    // an uncapped step would fly past it.
    Unit* target = MakeTarget(Vec3(3, 0, 1));
    ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Projectile, speed), MakeAttacker(), target);
    float last = engine::Vector::Distance(Vec3(0, 0, 0), Vec3(3, 0, 1));
    bool closedIn = true;
    // The condition is also the probe: it runs as the world advances, comparing the distance with
    // the previous one, and ends the wait when the shot has hit.
    float seconds = SecondsUntil([&] {
      float now = engine::Vector::Distance(shot->transform().position(), Vec3(3, 0, 1));
      closedIn = closedIn && now <= last + 1e-5f;
      last = now;
      return shot->hit;
    });
    EXPECT_LT(seconds, 10) << "speed " << speed;
    EXPECT_TRUE(closedIn) << "speed " << speed;
    // The last distance is taken at the moment of the hit, so it must lie within the target's
    // threshold of 0.1.
    EXPECT_LT(last, 0.1f + 1e-4f) << "speed " << speed;
    EXPECT_FLOAT_EQ(target->HP, 96) << "speed " << speed;
  }
}

TEST_F(ShootObjects, ProjectileFollowsAMovingTarget) {
  Unit* target = MakeTarget(Vec3(4, 0, 0));
  ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Projectile, 6), MakeAttacker(), target);
  RunSeconds(0.2f);
  // After 0.2 s at speed 6 the shot has covered about 1.2 of 4 units, so the target moves while
  // there is still a way to go.
  target->transform().SetPosition(Vec3(4, 0, 3));
  EXPECT_LT(SecondsUntilHit(target), 5);
  EXPECT_TRUE(shot->hit);
}

TEST_F(ShootObjects, MissileTakesItsCurveTimeAndAtLeastHalfASecond) {
  struct Case {
    float distance;
    float seconds;
  };
  // Distance over speed gives the time: 3 / 5 is 0.6 s. For 1 unit that would be 0.2 s, which is
  // raised to the minimum of 0.5.
  for (const Case& c : {Case{3, 0.6f}, Case{1, 0.5f}}) {
    Unit* target = MakeTarget(Vec3(c.distance, 0, 0));
    Fire(MakeShotKind(_ShootObjectType::Missile, 5), MakeAttacker(), target);
    EXPECT_NEAR(SecondsUntilHit(target), c.seconds + kFrame, 1.5f * kFrame) << "at " << c.distance;
  }
}

TEST_F(ShootObjects, MissileBowsOutTowardsPositiveZ) {
  Unit* target = MakeTarget(Vec3(3, 0, 0));
  ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Missile, 5), MakeAttacker(), target);
  // Both ends of the flight lie at z 0, so a positive z can come from the curve alone.
  float farthestZ = 0;
  SecondsUntil([&] {
    farthestZ = std::max(farthestZ, shot->transform().position().z);
    return shot->hit;
  });
  EXPECT_GT(farthestZ, 5);
}

TEST_F(ShootObjects, MissileWhoseTargetDiedLandsOnTheLastPointAndStaysTwoSeconds) {
  engine::GameObject* kind = MakeShotKind(_ShootObjectType::Missile, 5);
  Unit* target = MakeTarget(Vec3(3, 0, 0));
  ShootObject* shot = Fire(kind, MakeAttacker(), target);
  RunSeconds(0.2f);
  // Setting the flag leaves the object active and in place, so the last known point is still (3,
  // 0, 0).
  target->destroyed = true;
  SecondsUntil([&] { return shot->hit; });
  EXPECT_EQ(shot->target.get(), nullptr);
  EXPECT_LT(engine::Vector::Distance(shot->transform().position(), Vec3(3, 0, 0)), 0.75f);
  // The checks at 1.9 s and 2.1 s after landing bracket the two-second stay.
  RunSeconds(1.9f);
  EXPECT_EQ(InPlay(kind), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(InPlay(kind), 0);
}

TEST_F(ShootObjects, ShotsWithTheirTargetReturnAtOnce) {
  for (_ShootObjectType type : {_ShootObjectType::Projectile, _ShootObjectType::Missile, _ShootObjectType::Beam,
                                _ShootObjectType::Effect, _ShootObjectType::Melee}) {
    engine::GameObject* kind = MakeShotKind(type, 5);
    Unit* target = MakeTarget(Vec3(1, 0, 0));
    ShootObject* shot = Fire(kind, MakeAttacker(), target);
    // The pool is checked directly after the hit, with no further time run, in contrast to the two
    // seconds a shot stays when its target has died.
    SecondsUntil([&] { return shot->hit; });
    EXPECT_EQ(InPlay(kind), 0) << "type " << static_cast<int>(type);
    EXPECT_FLOAT_EQ(target->HP, 96) << "type " << static_cast<int>(type);
  }
}

TEST_F(ShootObjects, BeamDrawsToTheTargetForItsDuration) {
  // The line renderer is added to the template, so the spawned shot has one to list in lineList.
  engine::GameObject* kind = MakeShotKind(_ShootObjectType::Beam, 5, [](ShootObject& s) {
    s.beamDuration = 0.3f;
    s.gameObject()->AddComponent<engine::LineRenderer>();
  });
  Unit* target = MakeTarget(Vec3(2, 0, 0));
  ShootObject* shot = Fire(kind, MakeAttacker(), target);
  ASSERT_EQ(shot->lineList.size(), 1u);
  engine::LineRenderer* line = shot->lineList[0].get();
  world.Run(1, kFrame);
  EXPECT_NEAR(line->GetPosition(1).x, 1.9f, 1e-4f) << "ends short of the target by its arrival distance";
  // One frame of the 0.3 s has already passed, so the tolerance is wider here than in the other
  // timing checks.
  EXPECT_NEAR(SecondsUntilHit(target), 0.3f, 2.5f * kFrame);
}

TEST_F(ShootObjects, EffectLandsAfterAnEighthOfASecondAndMeleeAtOnce) {
  Unit* target = MakeTarget(Vec3(2, 0, 0));
  Fire(MakeShotKind(_ShootObjectType::Effect), MakeAttacker(), target);
  // The time does not depend on distance: 2 units at the template's speed of 5 would take 0.4 s.
  EXPECT_NEAR(SecondsUntilHit(target), 0.125f, 1.5f * kFrame);
  float hp = target->HP;
  Fire(MakeShotKind(_ShootObjectType::Melee), MakeAttacker(), target);
  // No frame runs between firing and this check, so a melee shot must deal its damage inside
  // Shoot.
  EXPECT_LT(target->HP, hp);
}

TEST_F(ShootObjects, SplashMissesATargetThatMovedOutAndHitsWhoeverIsInside) {
  Unit* attacker = MakeAttacker(4, 1);
  Unit* target = MakeTarget(Vec3(2, 0, 0));
  // The blast has radius 1 around the aimed point at x 2. The bystander at 2.3 is inside, while
  // the unit at 6 and the target, moved to 4, are outside.
  Unit* bystander = MakeTarget(Vec3(2.3f, 0, 0));
  Unit* farAway = MakeTarget(Vec3(6, 0, 0));
  world.Run(1, kFrame);  // colliders filed
  ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Effect), attacker, target);
  target->transform().SetPosition(Vec3(4, 0, 0));  // an effect lands on the point aimed at when it left
  SecondsUntil([&] { return shot->hit; });
  EXPECT_FLOAT_EQ(bystander->HP, 96);
  EXPECT_FLOAT_EQ(farAway->HP, 100);
  EXPECT_FLOAT_EQ(target->HP, 100);
}

TEST_F(ShootObjects, DrainMovesHitPointsToOrFromTheAttacker) {
  struct Case {
    float drain;
    float attackerHP;
  };
  // The attacker starts at 50 of 100, which leaves room both ways: 50 + 20 is 70 and 50 - 5 is 45.
  // The drain is set apart from the 4 points of damage.
  for (const Case& c : {Case{20, 70}, Case{-5, 45}, Case{0, 50}}) {
    Unit* attacker = MakeAttacker();
    attacker->HP = 50;
    Unit* target = MakeTarget(Vec3(1, 0, 0));
    Fire(MakeShotKind(_ShootObjectType::Melee), attacker, target, Vec3(0, 0, 0),
         [&](AttackInstance& a) { a.damageDrain = c.drain; });
    EXPECT_FLOAT_EQ(attacker->HP, c.attackerHP) << "drain " << c.drain;
  }
}

TEST_F(ShootObjects, HitEffectNeedsTheTargetOnlyWhenRequired) {
  engine::GameObject* spark = MakeEffectKind("Spark");
  for (bool required : {false, true}) {
    engine::GameObject* kind = MakeShotKind(_ShootObjectType::Missile, 5, [&](ShootObject& s) {
      s.hitEffect = spark;
      s.RequireTargetForHitEffect = required;
    });
    Unit* target = MakeTarget(Vec3(2, 0, 0));
    ShootObject* shot = Fire(kind, MakeAttacker(), target);
    // Both rounds share one spark template, and a spark from the first may still be in play, so
    // the test counts the increase.
    int before = InPlay(spark);
    // The target dies before the first frame of flight, so the missile lands on a point with
    // nobody left to hit.
    target->destroyed = true;
    SecondsUntil([&] { return shot->hit; });
    EXPECT_EQ(InPlay(spark) - before, required ? 0 : 1) << "required " << required;
  }
}

TEST_F(ShootObjects, KillsSpawnTheDestroyEffect) {
  engine::GameObject* dust = MakeEffectKind("Dust");
  engine::GameObject* kind = MakeShotKind(_ShootObjectType::Melee, 5, [&](ShootObject& s) { s.destroyEffect = dust; });
  // With 3 hit points against 4 damage the blow kills, and being melee it does so within Fire.
  Unit* target = MakeTarget(Vec3(1, 0, 0), 3);
  Fire(kind, MakeAttacker(4), target);
  EXPECT_TRUE(target->IsDestroyed());
  EXPECT_EQ(InPlay(dust), 1);
}

TEST_F(ShootObjects, ShotAtNothingGoesStraightBack) {
  engine::GameObject* kind = MakeShotKind(_ShootObjectType::Projectile);
  // Building and resolving an attack must also cope with a null target, since Fire does both
  // before it shoots.
  ShootObject* shot = Fire(kind, MakeAttacker(), nullptr);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_EQ(InPlay(kind), 0);
}

TEST_F(ShootObjects, ShotOutlivesItsAttacker) {
  Unit* attacker = MakeAttacker();
  Unit* target = MakeTarget(Vec3(3, 0, 0));
  ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Projectile, 5), attacker, target, Vec3(0, 0, 0),
                           [](AttackInstance& a) { a.damageDrain = 10; });
  // The damage was settled when the shot left, so it still lands. The pending drain of 10 makes
  // the shot deal with an attacker that no longer exists.
  engine::Destroy(attacker->gameObject());
  SecondsUntil([&] { return shot->hit; });
  EXPECT_FLOAT_EQ(target->HP, 96);
}

TEST_F(ShootObjects, ATargetThatLeftPlayIsNotChased) {
  Unit* target = MakeTarget(Vec3(3, 0, 0));
  ShootObject* shot = Fire(MakeShotKind(_ShootObjectType::Projectile, 5), MakeAttacker(), target);
  RunSeconds(0.1f);
  target->transform().SetPosition(Vec3(1000, 1000, 1000));  // as a unit handed back to the pool is parked
  target->gameObject()->SetActive(false);
  // At speed 5 the parking place is more than five minutes away, so a hit within 2 s shows that
  // the shot went for the last point in play.
  EXPECT_LT(SecondsUntil([&] { return shot->hit; }), 2);
  EXPECT_EQ(shot->target.get(), nullptr);
}

TEST_F(ShootObjects, BadSettingsAreLoggedAndNeverHang) {
  LogCapture log;
  Unit* target = MakeTarget(Vec3(3, 0, 0));
  ShootObject* backwards = Fire(MakeShotKind(_ShootObjectType::Projectile, -2), MakeAttacker(), target);
  // The shot ends inside Shoot, before a frame has run; moving away from the target it could not
  // arrive.
  EXPECT_TRUE(backwards->hit);
  EXPECT_TRUE(log.Contains("speed -2 is negative", LogLevel::Error));
  ShootObject* dark = Fire(MakeShotKind(_ShootObjectType::Beam, 5), MakeAttacker(), target);
  EXPECT_TRUE(log.Contains("a beam needs a LineRenderer", LogLevel::Error));
  // Without a line to draw, the beam still runs its time and lands, so its pooled object is not
  // left waiting.
  EXPECT_LT(SecondsUntil([&] { return dark->hit; }), 1);
}

}  // namespace
