// Creeps: set-up from the pool, the walk with its offset, arrival (life cost, loops, gone next frame), death
// (rewards within their bounds, life value, Pounamu, released creeps with their share of hit points, the boss's
// delayed win, once only) and the timed death.
#include <gtest/gtest.h>

#include <set>

#include "LevelTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "game/creeps/Creep_DeathTimer.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace level_test {
namespace {

using Vantor::_CreepType;
using Vantor::GameControl;
using Vantor::UnitCreep;

// Follows creeps from the pool to the end of the path or to their death, and checks what the
// outcome does to life, resources, stored Pounamu and the pool. Tests configure a template, spawn
// copies on the shared path and then, where needed, step frames or deal damage directly. Results
// are read from the creep, from the static totals of the level and from the hub log, which records
// events with the creep's id. Expected walking times follow from the path's 10 units and the
// template speed of 2.
class UnitCreepTest : public LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    // Legs of 4 and 6 units: at the template speed of 2 a walker reaches waypoint 1 after 2 s and
    // the end after 5 s.
    path = MakePath("Path", {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}});
  }
  Vantor::PathTD* path = nullptr;
};

TEST_F(UnitCreepTest, CreationPutsEachRoleOnItsLayer) {
  struct Case {
    _CreepType type;
    bool flying;
    int layer;
  };
  for (Case c : {Case{_CreepType::Default, false, 31}, Case{_CreepType::Offense, true, 30},
                 Case{_CreepType::Defense, true, 25}}) {
    engine::GameObject* kind = MakeCreepKind("Kind", [&](UnitCreep& u) {
      u.type = c.type;
      u.flying = c.flying;
    });
    UnitCreep* creep = Spawn(kind, path);
    EXPECT_EQ(creep->gameObject()->layer(), c.layer);
    EXPECT_TRUE(creep->isCreep);
    EXPECT_NE(creep->GetComponent<engine::Collider>(), nullptr) << "a creep without a collider gets a sphere";
  }
}

TEST_F(UnitCreepTest, InitStartsAtWaypointOneWithAFittedRewardList) {
  engine::GameObject* padded = MakeCreepKind("Padded", [](UnitCreep& u) {
    // There are two resource types, so the short list is padded with 0 to {3, 0} and the long one
    // loses its third entry.
    u.valueRscMin = {3};
    u.valueRscMax = {3, 4, 9};
    u.type = _CreepType::Support;
  });
  UnitCreep* creep = Spawn(padded, path, 7, 2);
  EXPECT_EQ(creep->instanceID, 7);
  EXPECT_EQ(creep->waveID, 2);
  EXPECT_EQ(creep->waypointID, 1);
  EXPECT_EQ(creep->pathDynamicOffset, engine::Vec3(0, 0, 0)) << "a path with dynamicOffset 0 gives no spread";
  EXPECT_EQ(creep->valueRscMin, (std::vector<int>{3, 0}));
  EXPECT_EQ(creep->valueRscMax, (std::vector<int>{3, 4}));
  // Bits 31 and 30 are the layers given to Default and Offense creeps in the layer test above; the
  // defender's layer 25 is left out.
  EXPECT_EQ(creep->maskTarget, (1u << 31) | (1u << 30));
  EXPECT_FLOAT_EQ(creep->distFromDestination, 10) << "4 to waypoint 1, then 6 more";
  EXPECT_FLOAT_EQ(creep->GetDistFromDestination(), 10);
}

TEST_F(UnitCreepTest, TheSpreadStaysWithinThePathsOffset) {
  // Set after the path's Init and still used, because the spread is drawn when a creep is put on
  // the path. The bound holds for x and z separately, so a diagonal offset of up to about 2.1
  // passes.
  path->dynamicOffset = 1.5f;
  engine::GameObject* kind = MakeCreepKind("Walker");
  for (int i = 0; i < 20; ++i) {
    UnitCreep* creep = Spawn(kind, path);
    EXPECT_LE(std::abs(creep->pathDynamicOffset.x), 1.5f);
    EXPECT_LE(std::abs(creep->pathDynamicOffset.z), 1.5f);
    EXPECT_EQ(creep->pathDynamicOffset.y, 0);
  }
}

TEST_F(UnitCreepTest, WalkingOffTheEndCostsLifePaysNothingAndIsGoneNextFrame) {
  engine::GameObject* kind = MakeCreepKind("Walker", [](UnitCreep& u) {
    u.lifeCost = 3;
    // Both bounds are 50, so a payment on arrival would show as 150 in the Kura check.
    u.valueRscMin = {50, 0};
    u.valueRscMax = {50, 0};
  });
  UnitCreep* creep = Spawn(kind, path);
  engine::Ref<UnitCreep> ref(creep);
  ASSERT_TRUE(RunUntil([&] { return hub.Count("CreepDestination 0") == 1; }, 10));
  EXPECT_NEAR(Now(), 10.0f / 2, 0.1f) << "10 units at 2 per second";
  EXPECT_EQ(GameControl::GetPlayerLife(), 17);
  // The event carries the change, not the new total, which is 20 - 3 = 17.
  EXPECT_EQ(hub.life, (std::vector<int>{-3}));
  EXPECT_EQ(Kura(), 100);
  EXPECT_TRUE(creep->IsDestroyed());
  EXPECT_TRUE(creep->gameObject()->activeSelf()) << "still in place during its arrival frame";
  Frames(1);
  EXPECT_FALSE(ref->gameObject()->activeSelf()) << "handed back to the pool one frame later";
  EXPECT_EQ(hub.Count("CreepDestroyed 0"), 0);
}

TEST_F(UnitCreepTest, OnALoopingPathEveryLapCostsLife) {
  path->loop = true;
  path->loopPoint = 1;
  // The loop settings changed after MakePath, so Init runs again before a creep is spawned.
  // Arrivals then fall at 5, 11 and 17 s, each 0.2 s before a check, and cost one life apiece.
  path->Init();
  UnitCreep* creep = Spawn(MakeCreepKind("Walker"), path);
  RunSeconds(5.2f);
  EXPECT_EQ(hub.Count("CreepDestination 0"), 1);
  EXPECT_FALSE(creep->IsDestroyed());
  EXPECT_EQ(creep->waypointID, 1);
  // A lap is 6 back to waypoint 1 and 6 down to the end again: 6 s at 2 per second.
  RunSeconds(6);
  EXPECT_EQ(hub.Count("CreepDestination 0"), 2);
  EXPECT_EQ(GameControl::GetPlayerLife(), 18);
  RunSeconds(6);
  EXPECT_EQ(hub.Count("CreepDestination 0"), 3);
  EXPECT_EQ(GameControl::GetPlayerLife(), 17);
  EXPECT_FALSE(creep->IsDestroyed()) << "a looping creep never leaves play by arriving";
}

TEST_F(UnitCreepTest, AStunnedCreepNeitherMovesNorAdvances) {
  UnitCreep* creep = Spawn(MakeCreepKind("Walker"), path);
  creep->ApplyStun(100);
  engine::Vec3 start = creep->transform().position();
  RunSeconds(6);
  EXPECT_EQ(creep->transform().position(), start);
  EXPECT_EQ(creep->waypointID, 1);
}

TEST_F(UnitCreepTest, KillRewardsLieWithinTheirBounds) {
  engine::GameObject* exact = MakeCreepKind("Exact", [](UnitCreep& u) {
    u.valueRscMin = {5, 2};
    u.valueRscMax = {5, 2};
    u.pounamuRewardChance = 0;
  });
  Spawn(exact, path)->ApplyDamage(100);
  // The level starts with 100 Kura and 0 Kai; equal bounds pay exactly that amount.
  EXPECT_EQ(Kura(), 105);
  EXPECT_EQ(Kai(), 2);

  engine::GameObject* ranged = MakeCreepKind("Ranged", [](UnitCreep& u) {
    u.valueRscMin = {5, 0};
    u.valueRscMax = {8, 0};
    u.pounamuRewardChance = 0;
  });
  std::set<int> paid;
  for (int i = 0; i < 60; ++i) {
    // Resources add up over the kills, so each payment is measured against the total just before
    // it.
    int before = Kura();
    Spawn(ranged, path)->ApplyDamage(100);
    paid.insert(Kura() - before);
    Frames(1);
  }
  EXPECT_EQ(paid, (std::set<int>{5, 6, 7})) << "the upper bound is never paid";
}

TEST_F(UnitCreepTest, PounamuAndLifeValueOnAKill) {
  struct Case {
    float chance;
    int expected;
  };
  int total = 0;
  for (Case c : {Case{0, 0}, Case{1, 4}}) {
    engine::GameObject* kind = MakeCreepKind("Rich", [&](UnitCreep& u) {
      u.pounamuReward = 4;
      u.pounamuRewardChance = c.chance;
      u.lifeValue = 2;
    });
    for (int i = 0; i < 10; ++i) Spawn(kind, path)->ApplyDamage(100);
    // The stored amount carries over between the cases: 10 kills at chance 0 leave it at 0, then
    // 10 at chance 1 add 40.
    total += 10 * c.expected;
    EXPECT_EQ(PlayerPrefUtil::GetPounamu(), total) << "chance " << c.chance;
    EXPECT_EQ(GameControl::instance->PounamuEarned, total);
  }
  EXPECT_EQ(GameControl::GetPlayerLife(), 20 + 20 * 2);
}

TEST_F(UnitCreepTest, ADefenderDiesWithoutPayingOrTellingAnyone) {
  engine::GameObject* kind = MakeCreepKind("Defender", [](UnitCreep& u) {
    u.type = _CreepType::Defense;
    // Had it paid, at least 50 Kura would be added, so the check for 100 cannot pass by a low
    // draw.
    u.valueRscMin = {50, 0};
    u.valueRscMax = {60, 0};
    u.pounamuReward = 5;
  });
  Spawn(kind, path)->ApplyDamage(100);
  EXPECT_EQ(Kura(), 100);
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 0);
  EXPECT_EQ(hub.Count("CreepDestroyed 0"), 0);
}

TEST_F(UnitCreepTest, ADefenderWaitsAtTheLastWaypoint) {
  UnitCreep* defender = Spawn(MakeCreepKind("Defender", [](UnitCreep& u) { u.type = _CreepType::Defense; }), path);
  RunSeconds(8);
  EXPECT_EQ(defender->waypointID, 2);
  EXPECT_FALSE(defender->IsDestroyed());
  EXPECT_TRUE(hub.life.empty());
}

TEST_F(UnitCreepTest, ADyingCreepReleasesItsBroodWithAShareOfItsHitPoints) {
  engine::GameObject* spawnling = MakeCreepKind("Spawnling");
  engine::GameObject* mother = MakeCreepKind("Mother", [&](UnitCreep& u) {
    u.defaultHP = u.HP = 100;
    u.defaultShield = u.shield = 10;
    // Points at the component on the template itself; the fixture owns both templates, so the
    // pointer holds until the test is over.
    u.spawnUponDestroyed = spawnling->GetComponent<UnitCreep>();
    u.spawnUponDestroyedCount = 3;
    u.spawnUnitHPMultiplier = 0.5f;
  });
  UnitCreep* parent = Spawn(mother, path, 0, 0);
  RunSeconds(2.5f);  // past waypoint 1
  ASSERT_EQ(parent->waypointID, 2);
  parent->ApplyDamage(1000);
  std::vector<UnitCreep*> brood;
  // Read without running a frame: the brood is in play as soon as the fatal ApplyDamage returns.
  for (UnitCreep* c : Alive())
    if (c->unitName == "Spawnling") brood.push_back(c);
  ASSERT_EQ(brood.size(), 3u);
  for (UnitCreep* c : brood) {
    // Half of the mother's 100, not the spawnling's own 10; the shield is likewise half of her 10.
    EXPECT_FLOAT_EQ(c->HP, 50);
    EXPECT_FLOAT_EQ(c->defaultShield, 5);
    EXPECT_EQ(c->waypointID, 2) << "they walk on towards the parent's waypoint";
    EXPECT_LE(engine::Vector::Distance(c->transform().position(), parent->transform().position()), 0.75f);
  }
}

TEST_F(UnitCreepTest, KillingABossStartsTheDelayedWinWhileOthersStillWalk) {
  engine::GameObject* walker = MakeCreepKind("Walker");
  engine::GameObject* boss = MakeCreepKind("Boss", [](UnitCreep& u) { u._isBoss = true; });
  // Stays alive to the end, so the win cannot come from clearing the field.
  Spawn(walker, path, 0);
  UnitCreep* chief = Spawn(boss, path, 1);
  chief->ApplyDamage(100);
  EXPECT_FALSE(GameControl::IsGameOver()) << "the win follows on the next frame";
  Frames(1);
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_TRUE(GameControl::HasPlayerWon());
  EXPECT_EQ(Alive().size(), 1u);
}

TEST_F(UnitCreepTest, ACreepDiesOnceEvenWhenHitAgain) {
  engine::GameObject* kind = MakeCreepKind("Walker", [](UnitCreep& u) {
    u.valueRscMin = {5, 0};
    u.valueRscMax = {5, 0};
    u.pounamuRewardChance = 0;
  });
  UnitCreep* creep = Spawn(kind, path);
  creep->ApplyDamage(100);
  creep->ApplyDamage(100);  // a second blow landing in the same frame
  // One reward of 5; a second death would make it 110.
  EXPECT_EQ(Kura(), 105);
  EXPECT_EQ(hub.Count("CreepDestroyed 0"), 1);
}

TEST_F(UnitCreepTest, AfterDeathTheCreepGoesBackToThePoolAndComesBackFresh) {
  engine::GameObject* kind = MakeCreepKind("Walker");
  UnitCreep* creep = Spawn(kind, path);
  Spawn(kind, path, 1);  // takes the pool's other waiting copy, so the dead one is the only copy left to hand out
  // Moves it 2 units off the spawn point, so that finding it there again shows a reset.
  RunSeconds(1);
  creep->ApplyDamage(100);
  Frames(1);
  EXPECT_FALSE(creep->gameObject()->activeSelf()) << "no death animation: back at once";
  UnitCreep* again = Spawn(kind, path, 5);
  EXPECT_EQ(again, creep) << "the pool hands the same copy out again";
  EXPECT_EQ(again->instanceID, 5);
  EXPECT_EQ(again->transform().position(), engine::Vec3(0, 0, 0)) << "back at the spawn point";
  EXPECT_FALSE(again->IsDestroyed());
  EXPECT_FLOAT_EQ(again->HP, 10);
  EXPECT_EQ(again->waypointID, 1);
  RunSeconds(1);
  EXPECT_GT(again->transform().position().x, 1.5f) << "it walks again";
}

TEST_F(UnitCreepTest, ATimedCreepDiesWithItsRewards) {
  // The timer has to sit on the template before the spawn, since the copy is made from it. The
  // local pointer owns the template to the end of the test.
  auto source = engine::GameObject::CreateTemplate("Totem");
  auto* creep = source->AddComponent<UnitCreep>();
  creep->stats.push_back(Vantor::UnitStat{});
  creep->valueRscMin = {9, 0};
  creep->valueRscMax = {9, 0};
  creep->pounamuRewardChance = 0;
  source->AddComponent<Vantor::Creep_DeathTimer>()->_timeTillDeath = 1.5f;
  UnitCreep* live = Spawn(source.get(), path);
  RunSeconds(1.4f);
  EXPECT_FALSE(live->IsDestroyed());
  // Now 1.6 s in, just past the 1.5 s limit.
  RunSeconds(0.2f);
  EXPECT_TRUE(live->IsDestroyed());
  EXPECT_EQ(Kura(), 109);
}

}  // namespace
}  // namespace level_test
