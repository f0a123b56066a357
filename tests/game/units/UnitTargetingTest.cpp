// Target scans (priorities, ties, range and minRange) and the ranged attack cycle's timing.
#include <gtest/gtest.h>

#include <set>

#include "UnitTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Animator.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/units/AnimatedDefender.hpp"
#include "game/units/ShootObject.hpp"
#include "game/units/UnitAnimation.hpp"

using namespace Vantor;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec3;
using units_test::kFrame;
using units_test::UnitTestWorld;

namespace {

// Candidates are put on this layer and scanners mask for it. The bit is the highest of 32, so the
// mask is shifted from the unsigned 1u.
constexpr int kCreepLayer = 31;

// A unit with a path distance of its own, for the First priority.
class Walker : public Unit {
  ENGINE_COMPONENT(Walker)
  float left = 0;
  // Returns a value the test sets, so that the First priority can be tried without laying out a
  // path.
  float GetDistFromDestination() override { return left; }
};

// Provides scanners, candidates and shooters. Scan tests place candidates, refresh the colliders
// and call ScanForTarget by hand; cycle tests start TurretRoutine on a shooter and read the times
// at which new shots appear in the pool.
class UnitTargeting : public UnitTestWorld {
 protected:
  void SetUp() override {
    UnitTestWorld::SetUp();
    ObjectPoolManager::Init();
  }

  Unit* MakeScanner(float range = 5, float minRange = 0) {
    return MakeUnit([&](Unit& u) {
      u.stats[0].projectileRange = range;
      // With no melee targeting range, the projectile range alone decides how far the unit looks.
      u.stats[0].meleeTargetingRange = 0;
      u.stats[0].minRange = minRange;
      u.maskTarget = 1u << kCreepLayer;
    });
  }
  Walker* MakeCandidate(const Vec3& position, float hp = 10, float left = 0) {
    auto source = engine::GameObject::CreateTemplate("Walker");
    auto* walker = source->AddComponent<Walker>();
    // Walker is a class of its own, so it is built here step by step, including the stats entry
    // that tests on other units find ready made.
    walker->stats.push_back(UnitStat{});
    walker->defaultHP = hp;
    walker->left = left;
    source->SetLayer(kCreepLayer);
    source->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    Walker* live = world.Instantiate(*source)->GetComponent<Walker>();
    // The template is moved into the list after the live copy is made, and the move leaves the
    // object itself where it was.
    kinds_.push_back(std::move(source));
    live->Init();
    live->transform().SetPosition(position);
    return live;
  }
  // Scans find candidates through their colliders, so run this after placing or moving one;
  // otherwise the scan may work from old positions.
  void FileColliders() { world.Run(1, kFrame); }

  // A shooter unit: `points` shoot points, each with an AnimatedDefender whose release comes `release` s into its
  // attack, firing near-motionless projectiles (so every shot stays in play and can be counted).
  Unit* MakeShooter(int points, float release, float coolDown, float between, bool animated = true) {
    // This replaces the one shot template the fixture owns, so make a single shooter per test; a
    // second call would free the first one's template.
    shotKind_ = engine::GameObject::CreateTemplate("Bolt");
    auto* bolt = shotKind_->AddComponent<ShootObject>();
    // At this speed a shot does not reach its target during a test, so the number in play equals
    // the number fired.
    bolt->speed = 0.0001f;
    return MakeUnit([&](Unit& u) {
      u.stats[0].projectileCoolDown = coolDown;
      u.stats[0].projectileRange = 50;
      u.stats[0].shootObjectRanged = bolt;
      u.delayBetweenShootPoint = between;
      u.maskTarget = 1u << kCreepLayer;
      for (int i = 0; i < points; ++i) {
        engine::GameObject* point = u.gameObject()->AdoptTemplateChild(engine::GameObject::CreateTemplate("Point"));
        // Without this block the points are bare objects with no defender to release a shot, which
        // one test relies on.
        if (animated) {
          engine::GameObject* art = point->AdoptTemplateChild(engine::GameObject::CreateTemplate("Art"));
          auto* animator = art->AddComponent<engine::Animator>();
          engine::AnimationState idle, attack;
          idle.name = "Idle";
          attack.name = "AttackRanged";
          attack.length = 0.2f;
          animator->states = {idle, attack};
          // The release delay belongs to the animation driver; the defender on the same point
          // answers with it when it shoots.
          point->AddComponent<UnitAnimation>()->attackRangedDelay = release;
          point->AddComponent<AnimatedDefender>();
        }
        u.shootPoints.emplace_back(point);
      }
    });
  }
  int ShotsInPlay() const {
    // This is a count of shots fired just as long as none has landed, as landed shots leave the
    // active list.
    int id = ObjectPoolManager::GetPoolID(shotKind_.get());
    return id < 0 ? 0 : static_cast<int>(ObjectPoolManager::instance->poolList[static_cast<size_t>(id)].activeList.size());
  }
  /// Game times (from now) at which shots left, over `seconds`.
  std::vector<float> ShotTimes(float seconds) {
    std::vector<float> times;
    float start = Now();
    // Shots already in play are skipped, so the function can be called again to watch a later
    // stretch of time.
    int seen = ShotsInPlay();
    while (Now() - start < seconds) {
      world.Run(1, kFrame);
      // The times are exact to one frame, and two shots leaving in the same frame get the same
      // time.
      for (int n = ShotsInPlay(); seen < n; ++seen) times.push_back(Now() - start);
    }
    return times;
  }

  // Owns the shot template. It is open to the tests so that they can change the shot type before
  // firing.
  std::unique_ptr<engine::GameObject> shotKind_;

 private:
  std::vector<std::unique_ptr<engine::GameObject>> kinds_;
};

TEST_F(UnitTargeting, PrioritiesChooseByTheirRuleAndTiesGoToTheEarliest) {
  struct Case {
    Unit::_TargetPriority priority;
    int expected;  // index of the candidate chosen
  };
  // 0 and 1 tie on distance, 1 and 2 on hit points (weakest), 2 and 3 on hit points (toughest), 0 and 3 on path.
  for (const Case& c : {Case{Unit::_TargetPriority::Nearest, 0}, Case{Unit::_TargetPriority::Weakest, 1},
                        Case{Unit::_TargetPriority::Toughest, 2}, Case{Unit::_TargetPriority::First, 0}}) {
    Unit* scanner = MakeScanner();
    scanner->targetPriority = c.priority;
    // The numbers after the position are hit points and path left. Nearest ties at distance 1
    // between 0 and 1, Toughest ties at 9 between 2 and 3, and First ties at 3 between 0 and 3;
    // the lower index wins. Weakest takes the 4 at index 1.
    std::vector<Walker*> candidates = {MakeCandidate(Vec3(1, 0, 0), 8, 3), MakeCandidate(Vec3(-1, 0, 0), 4, 5),
                                       MakeCandidate(Vec3(2, 0, 0), 9, 4), MakeCandidate(Vec3(3, 0, 0), 9, 3)};
    FileColliders();
    scanner->ScanForTarget();
    EXPECT_EQ(scanner->target.get(), candidates[static_cast<size_t>(c.expected)])
        << "priority " << static_cast<int>(c.priority);
    // Clears the scene for the next priority, as leftover candidates would be on the same layer
    // and in range. The frame lets the destruction finish.
    for (Walker* w : candidates) engine::Destroy(w->gameObject());
    engine::Destroy(scanner->gameObject());
    world.Run(1, kFrame);
  }
}

TEST_F(UnitTargeting, RandomPriorityCanChooseEachCandidate) {
  Unit* scanner = MakeScanner();
  std::vector<Walker*> candidates;
  for (int i = 0; i < 4; ++i) candidates.push_back(MakeCandidate(Vec3(static_cast<float>(i), 0, 1)));
  FileColliders();
  std::set<Unit*> chosen;
  for (int i = 0; i < 200; ++i) {
    // A scan keeps a valid target, so without this reset the first choice would be repeated 200
    // times.
    scanner->target.reset();
    scanner->ScanForTarget();
    chosen.insert(scanner->target.get());
  }
  EXPECT_EQ(chosen.size(), 4u);
  // A scan that found nothing would add a null entry, so the size of 4 counts as proof only
  // together with this check.
  EXPECT_EQ(chosen.count(nullptr), 0u);
}

TEST_F(UnitTargeting, TargetIsKeptUntilItLeavesRangeThenReplacedInTheSameScan) {
  Unit* scanner = MakeScanner(5);
  scanner->targetPriority = Unit::_TargetPriority::Nearest;
  Walker* near = MakeCandidate(Vec3(1, 0, 0));
  Walker* other = MakeCandidate(Vec3(0, 0, 3));
  FileColliders();
  scanner->ScanForTarget();
  ASSERT_EQ(scanner->target.get(), near);
  near->transform().SetPosition(Vec3(4.9f, 0, 0));  // farther than the other now: no re-evaluation
  FileColliders();
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), near);
  // The collider has radius 0.2 and still reaches in to 4.9, yet the target is dropped: its centre
  // decides, not its edge.
  near->transform().SetPosition(Vec3(5.1f, 0, 0));
  FileColliders();
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), other);
}

TEST_F(UnitTargeting, DeadTargetsAreDropped) {
  Unit* scanner = MakeScanner();
  Walker* first = MakeCandidate(Vec3(1, 0, 0));
  FileColliders();
  scanner->ScanForTarget();
  ASSERT_EQ(scanner->target.get(), first);
  // Just the flag changes and the body stays in range, so the scan must both drop the unit and
  // refuse to choose it again.
  first->destroyed = true;
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), nullptr);
}

TEST_F(UnitTargeting, MinRangeOnlyMattersWhenChoosing) {
  // The allowed ring runs from 2 to 5 units. The candidate starts at 1, moves to 3 to be chosen,
  // and then to 0.5.
  Unit* scanner = MakeScanner(5, 2);
  Walker* close = MakeCandidate(Vec3(1, 0, 0));
  FileColliders();
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), nullptr) << "inside minRange is never chosen";
  close->transform().SetPosition(Vec3(3, 0, 0));
  FileColliders();
  scanner->ScanForTarget();
  ASSERT_EQ(scanner->target.get(), close);
  close->transform().SetPosition(Vec3(0.5f, 0, 0));
  FileColliders();
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), close) << "once chosen, it stays inside minRange";
}

TEST_F(UnitTargeting, StunnedUnitsDoNotScan) {
  Unit* scanner = MakeScanner();
  MakeCandidate(Vec3(1, 0, 0));
  FileColliders();
  // No time passes between the stun and the scan, so the one-second stun is still in force.
  scanner->ApplyStun(1);
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), nullptr);
}

TEST_F(UnitTargeting, ScanRoutineRunsEveryTenthOfASecond) {
  Unit* scanner = MakeScanner();
  scanner->StartCoroutine(scanner->ScanForTargetRoutine());
  // The candidate appears after the routine has started, so it has to wait for the next scan at
  // 0.1 s. With 0.02 s gone, about 0.08 s remain.
  Walker* candidate = MakeCandidate(Vec3(1, 0, 0));
  RunSeconds(0.02f);
  EXPECT_EQ(scanner->target.get(), nullptr);
  EXPECT_NEAR(SecondsUntil([&] { return scanner->target.get() == candidate; }), 0.08f, 2 * kFrame);
}

TEST_F(UnitTargeting, IterateTargetPriorityWrapsRound) {
  Unit* unit = MakeScanner();
  unit->targetPriority = Unit::_TargetPriority::Random;
  // Random is the last priority and Nearest the first, so a step forward wraps to the start and a
  // step back wraps to the end.
  unit->IterateTargetPriority(1);
  EXPECT_EQ(unit->targetPriority, Unit::_TargetPriority::Nearest);
  unit->IterateTargetPriority(-1);
  EXPECT_EQ(unit->targetPriority, Unit::_TargetPriority::Random);
  unit->IterateTargetPriority(-1);
  EXPECT_EQ(unit->targetPriority, Unit::_TargetPriority::First);
}

TEST_F(UnitTargeting, PlayerAbilityWidensTheRangeUntilItExpires) {
  Unit* scanner = MakeScanner(5);
  Walker* far = MakeCandidate(Vec3(6.5f, 0, 0));
  FileColliders();
  // Adds 2 to the range of 5 for one second, which brings the candidate at 6.5 inside 7.
  scanner->ABBuffRange(2, 1);
  EXPECT_FLOAT_EQ(scanner->GetProjectileRange(), 7);
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), far);
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(scanner->GetProjectileRange(), 5);
  // The scan after expiry must measure against the restored range, so a target gained through the
  // bonus is lost again.
  scanner->ScanForTarget();
  EXPECT_EQ(scanner->target.get(), nullptr);
}

TEST_F(UnitTargeting, CycleFiresEachShootPointAfterItsDelays) {
  Unit* shooter = MakeShooter(2, 0.3f, 2, 0.2f);
  shooter->StartCoroutine(shooter->TurretRoutine());
  // The routine gets a frame without a target first, so the cycle is timed from the moment the
  // target is set.
  world.Run(1, kFrame);
  shooter->SetTarget(MakeCandidate(Vec3(5, 0, 0)));
  std::vector<float> times = ShotTimes(4.5f);
  ASSERT_GE(times.size(), 4u);
  // The cycle starts on the first frame that sees the target.
  EXPECT_NEAR(times[0], 0.3f + kFrame, 1.5f * kFrame);
  // The gap is the 0.2 s between points plus the second point's own 0.3 s release.
  EXPECT_NEAR(times[1] - times[0], 0.5f, 1.5f * kFrame);
  // The cooldown of 2 s counts from the start of a cycle, not from its last shot, so the pattern
  // repeats 2 s after the first shot.
  EXPECT_NEAR(times[2] - times[0], 2.0f, 1.5f * kFrame);
  EXPECT_NEAR(times[3] - times[0], 2.5f, 1.5f * kFrame);
}

TEST_F(UnitTargeting, CycleLongerThanItsCooldownRestartsOnTheNextFrame) {
  // Two points at 0.3 s release and 0.2 s gap take 1 s, twice the cooldown of 0.5 s, so the
  // cooldown is already over when the cycle ends.
  Unit* shooter = MakeShooter(2, 0.3f, 0.5f, 0.2f);
  shooter->StartCoroutine(shooter->TurretRoutine());
  world.Run(1, kFrame);
  shooter->SetTarget(MakeCandidate(Vec3(5, 0, 0)));
  std::vector<float> times = ShotTimes(2.5f);
  ASSERT_GE(times.size(), 3u);
  // Two shots and two gaps take 1 s; the next cycle begins one frame later and releases 0.3 s after that.
  EXPECT_NEAR(times[2] - times[0], 1.0f + kFrame, 1.5f * kFrame);
}

TEST_F(UnitTargeting, StunIsCheckedBetweenCyclesOnly) {
  Unit* shooter = MakeShooter(2, 0.3f, 2, 0.2f);
  shooter->StartCoroutine(shooter->TurretRoutine());
  world.Run(1, kFrame);
  shooter->SetTarget(MakeCandidate(Vec3(5, 0, 0)));
  RunSeconds(0.1f);
  // At 0.1 s the cycle has begun but the first release at 0.3 s is still to come. The stun lasts
  // until 3.1 s and so covers the start of the next cycle at 2 s.
  shooter->ApplyStun(3);
  std::vector<float> times = ShotTimes(3.0f);
  ASSERT_EQ(times.size(), 2u) << "the cycle under way fires both points, then no cycle starts while stunned";
  // This window runs from about 3.1 s to 4.1 s, which leaves time for a new cycle to reach its 0.3
  // s release.
  times = ShotTimes(1.0f);
  EXPECT_GE(times.size(), 1u) << "after the stun the cycles resume";
}

TEST_F(UnitTargeting, ShootPointsWithoutAnimatorNeverFire) {
  Unit* shooter = MakeShooter(2, 0.3f, 0.5f, 0.1f, false);
  shooter->StartCoroutine(shooter->TurretRoutine());
  shooter->SetTarget(MakeCandidate(Vec3(5, 0, 0)));
  // Two seconds would hold several cycles at a 0.5 s cooldown, so an empty list is not a matter of
  // waiting too briefly.
  EXPECT_TRUE(ShotTimes(2).empty());
}

TEST_F(UnitTargeting, EachShotCarriesItsShareOfTheDamage) {
  Unit* shooter = MakeShooter(2, 0.1f, 2, 0);
  shooter->stats[0].projectileDamageMin = shooter->stats[0].projectileDamageMax = 10;
  // Melee shots land as they are fired, so the damage can be read without a flight. The type is
  // changed on the template before the first shot is spawned from it.
  shotKind_->GetComponent<ShootObject>()->type = _ShootObjectType::Melee;
  shooter->StartCoroutine(shooter->TurretRoutine());
  Walker* target = MakeCandidate(Vec3(5, 0, 0), 100);
  shooter->SetTarget(target);
  // Half a second is enough for both points and shorter than the 2 s cooldown, so exactly one
  // cycle is measured: 10 split over two points, 100 - 5 - 5.
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(target->HP, 90) << "two shots of 5";
}

TEST_F(UnitTargeting, LostShootPointsAreReplacedByTheUnitItself) {
  Unit* shooter = MakeShooter(1, 0.1f, 1, 0);
  engine::Destroy(shooter->shootPoints[0].get());
  // The frame lets the destruction finish, so the unit is left with a reference to nothing in its
  // list.
  world.Run(1, kFrame);
  LogCapture log;
  shooter->StartCoroutine(shooter->TurretRoutine());
  // The message is expected without running a frame, so the list is checked as soon as the routine
  // starts, before a target is needed.
  EXPECT_TRUE(log.Contains("ShootPoint not assigned for unit - unit, auto assigned", LogLevel::Error));
  ASSERT_EQ(shooter->shootPoints.size(), 1u);
  EXPECT_EQ(shooter->shootPoints[0].get(), shooter->gameObject());
}

}  // namespace
