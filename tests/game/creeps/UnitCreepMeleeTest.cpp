// Creep melee combat: the defender's claim, the fighting positions of two defenders, the choice between engaged
// and free candidates, melee against ranged and flying targets, stun idling every routine, and a cannibal feeding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestWorld.hpp"
#include "game/units/UnitAnimation.hpp"
#include "support/ExpectVec.hpp"

namespace level_test {
namespace {

using Vantor::_CreepType;
using Vantor::Unit;
using Vantor::UnitCreep;

// Runs small melee fights on a headless level and checks who targets whom, who gets hurt and where
// the fighters stand. Defender gives its creep a post path of its own, while Attacker spawns on
// the shared path and then moves the creep to the wanted point. Both configure a template first
// and spawn a copy from it, so the settings passed in are in place before Init runs. Spawn order
// matters: a defender scans for targets as it is put into play, so an attacker that should be
// found at once has to exist already.
class UnitCreepMeleeTest : public LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{-50, 0, 0}, {50, 0, 0}});
  }

  /// A defender standing at `at` (its own one-point post), melee only unless `configure` says otherwise.
  UnitCreep* Defender(const engine::Vec3& at, const std::function<void(UnitCreep&)>& configure = {}) {
    // The caller's settings run last, so they override the defaults above them.
    engine::GameObject* kind = MakeCreepKind("Defender", [&](UnitCreep& u) {
      u.type = _CreepType::Defense;
      u.stopToAttack = true;
      u.stats[0].projectileRange = 0;
      u.stats[0].meleeTargetingRange = 2;
      u.stats[0].meleeCombatRange = 0.5f;
      u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = 1;
      u.defaultHP = u.HP = 100;
      if (configure) configure(u);
    });
    // Init starts a creep at waypoint 1, so the point is listed twice: that waypoint exists and
    // lies no distance away.
    Vantor::PathTD* post = MakePath("TowerPathObject", {at, at});
    return Spawn(kind, post);
  }

  /// An attacker standing at `at` (speed 0 unless `configure` says otherwise), melee only.
  UnitCreep* Attacker(const engine::Vec3& at, const std::function<void(UnitCreep&)>& configure = {}) {
    engine::GameObject* kind = MakeCreepKind("Attacker", [&](UnitCreep& u) {
      u.type = _CreepType::Offense;
      u.stopToAttack = true;
      u.moveSpeed = 0;
      u.stats[0].projectileRange = 0;
      u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = 1;
      u.defaultHP = u.HP = 100;
      if (configure) configure(u);
    });
    UnitCreep* creep = Spawn(kind, path);
    // Spawn has already placed the creep at the path's start and run Init there, so the move has
    // to come after it.
    creep->transform().SetPosition(at);
    return creep;
  }

  Vantor::PathTD* path = nullptr;
};

TEST_F(UnitCreepMeleeTest, ADefenderInReachClaimsAnAttackerThatFightsNobody) {
  UnitCreep* attacker = Attacker({1, 0, 0});
  UnitCreep* defender = Defender({0, 0, 0});
  // The defender's first scan runs when it is put into play; the attacker has no reach of its own to search.
  ASSERT_EQ(defender->GetTarget(), attacker);
  EXPECT_EQ(attacker->GetTarget(), nullptr);
  Frames(1);
  EXPECT_EQ(attacker->GetTarget(), defender) << "claimed in the defender's update of the first frame";
}

TEST_F(UnitCreepMeleeTest, ADefenderStandingAtItsPostClaimsWhetherOrNotItStopsToAttack) {
  for (const bool stopToAttack : {true, false}) {
    SCOPED_TRACE(stopToAttack ? "stops to attack" : "does not stop to attack");
    UnitCreep* defender = Defender({0, 0, 0}, [&](UnitCreep& u) { u.stopToAttack = stopToAttack; });
    RunSeconds(1);  // it has reached the end of its post and stands there
    UnitCreep* attacker = Attacker({1, 0, 0});
    // Stops on the frame in which the scan succeeds, with at most 12 frames (0.2 s) to get there,
    // so the single frame that follows tests the claim alone.
    for (int frame = 0; frame < 12 && defender->GetTarget() != attacker; ++frame) Frames(1);
    ASSERT_EQ(defender->GetTarget(), attacker) << "found by its next scan";
    Frames(1);
    EXPECT_EQ(attacker->GetTarget(), defender) << "claimed where it stands, in the frame after its scan";
    // Without this the first round's attacker would still stand in reach when the second defender
    // is spawned.
    Vantor::ObjectPoolManager::Unspawn(attacker->gameObject());
    Vantor::ObjectPoolManager::Unspawn(defender->gameObject());
    Frames(1);
  }
}

TEST_F(UnitCreepMeleeTest, TheSecondDefenderStandsOneUnitBackAndThenLooksForAFreeAttacker) {
  UnitCreep* a = Attacker({0, 0, 0});
  UnitCreep* first = Defender({-0.6f, 0, 0});
  UnitCreep* second = Defender({-1.2f, 0, 0});
  ASSERT_EQ(first->GetTarget(), a);
  ASSERT_EQ(second->GetTarget(), a);
  Frames(1);
  ASSERT_EQ(a->GetTarget(), first);
  testsupport::ExpectVec(first->MeleeCombatPosition(a), {-0.4f, 0, 0});
  testsupport::ExpectVec(second->MeleeCombatPosition(a), {-0.4f, 0, -1});

  // About 1.8 from the second defender and 2.4 from the first, so with a targeting range of 2 just
  // the second can switch.
  UnitCreep* b = Attacker({-3, 0, 0});
  RunSeconds(0.2f);
  EXPECT_EQ(second->GetTarget(), b) << "its target fights the first defender: the free attacker is taken";
  EXPECT_EQ(first->GetTarget(), a);
}

TEST_F(UnitCreepMeleeTest, EngagedCandidatesAreChosenOnlyWhenNoneIsFree) {
  struct Case {
    const char* what;
    std::vector<bool> engaged;  // per candidate, nearest first
    int chosen;
  };
  const std::vector<Case> cases = {
      {"a free one beyond two engaged ones", {true, true, false}, 2},
      {"all engaged: the nearest", {true, true}, 0},
      {"all free: the nearest", {false, false}, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 100;  // each case far from the others
    UnitCreep* busy = Defender({x, 0, 50});
    std::vector<UnitCreep*> candidates;
    for (size_t i = 0; i < c.engaged.size(); ++i) {
      // Candidates stand 0.5, 0.9 and 1.3 from the defender, all within its range of 2, so
      // distance alone would pick the first. In the first case the free one at 1.3 must win.
      UnitCreep* candidate = Attacker({x + 0.5f + 0.4f * static_cast<float>(i), 0, 0});
      if (c.engaged[i]) candidate->SetTarget(busy);
      candidates.push_back(candidate);
    }
    // Spawned after the candidates are engaged, because its choice is made during the spawn and
    // checked without running a frame.
    UnitCreep* defender = Defender({x, 0, 0});
    EXPECT_EQ(defender->GetTarget(), candidates[static_cast<size_t>(c.chosen)]);
  }
}

TEST_F(UnitCreepMeleeTest, AnAttackerWithoutProjectileRangeStrikesInMeleeFromAnyDistance) {
  UnitCreep* defender = Defender({0, 0, 0}, [](UnitCreep& u) {
    u.stats[0].meleeTargetingRange = 0;  // it neither searches nor walks up
    u.moveSpeed = 0;
  });
  UnitCreep* attacker = Attacker({5, 0, 0}, [](UnitCreep& u) {
    u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = 3;
    u.stats[0].projectileDamageMin = u.stats[0].projectileDamageMax = 50;
  });
  attacker->SetTarget(defender);
  RunSeconds(0.3f);
  // 100 less one strike of 3. A projectile hit would have taken 50, and a second strike would
  // leave 94.
  EXPECT_FLOAT_EQ(defender->HP, 97) << "one melee strike, no projectile damage";
}

TEST_F(UnitCreepMeleeTest, ADefenderKeepsAFlyingTargetOnlyWithAProjectileRangeAndNeverWalksUpToIt) {
  struct Case {
    float projectileRange;
    bool keeps;
  };
  for (Case c : {Case{0, false}, Case{5, true}}) {
    SCOPED_TRACE(c.projectileRange);
    UnitCreep* flier = Attacker({1, 0, 0}, [](UnitCreep& u) { u.flying = true; });
    UnitCreep* defender = Defender({0, 0, 0}, [&](UnitCreep& u) { u.stats[0].projectileRange = c.projectileRange; });
    defender->SetTarget(flier);
    EXPECT_EQ(defender->TargetValid(), c.keeps);
    EXPECT_FALSE(defender->IsMeleeTargetValid());
    flier->Destroyed();
    Frames(1);
  }
}

TEST_F(UnitCreepMeleeTest, AStunnedDefenderNeitherScansApproachesNorAttacks) {
  UnitCreep* defender = Defender({0, 0, 0});
  // The attacker is spawned after the stun, since a defender put into play beside it would find it
  // at once.
  defender->ApplyStun(2);
  UnitCreep* attacker = Attacker({1.5f, 0, 0});
  RunSeconds(1.5f);
  EXPECT_EQ(defender->GetTarget(), nullptr);
  testsupport::ExpectVec(defender->transform().position(), {0, 0, 0});
  EXPECT_FLOAT_EQ(attacker->HP, 100);

  // Three seconds in total, so one second remains after the 2 s stun to scan, walk up and strike.
  RunSeconds(1.5f);
  EXPECT_EQ(defender->GetTarget(), attacker) << "the routines resume when the stun ends";
  EXPECT_LT(attacker->HP, 100);
  EXPECT_NEAR(engine::Vector::Distance(defender->transform().position(), defender->MeleeCombatPosition(attacker)), 0,
              0.25f);
}

TEST_F(UnitCreepMeleeTest, ACannibalKeepsTheBodyOfItsDeadTargetAndFeedsOnIt) {
  UnitCreep* victim = Defender({0, 0, 0}, [](UnitCreep& u) {
    u.stats[0].meleeTargetingRange = 0;
    u.gameObject()->AddComponent<Vantor::UnitAnimation>();  // the body stays for the death animation
  });
  UnitCreep* cannibal = Attacker({1, 0, 0}, [](UnitCreep& u) {
    u.CannibalLifeDrain = 4;
    u.moveSpeed = 2;
    u.stats[0].projectileRange = 3;
    u.defaultHP = 40;
  });
  Frames(1);
  // Set on the live copy at half of defaultHP, which leaves room to heal; one bite of 4 gives the
  // 24 checked below.
  cannibal->HP = 20;
  // The target is set while the victim still lives; the 1000 damage then far exceeds its 100 hit
  // points.
  cannibal->SetTarget(victim);
  victim->ApplyDamage(1000);
  ASSERT_TRUE(victim->IsDestroyed());
  RunSeconds(1.2f);
  EXPECT_EQ(cannibal->GetTarget(), victim) << "the body stays its target";
  EXPECT_GE(cannibal->HP, 24) << "each bite drains CannibalLifeDrain into the cannibal";
  EXPECT_NEAR(engine::Vector::Distance(cannibal->transform().position(), cannibal->MeleeCombatPosition(victim)), 0,
              0.25f);
}

}  // namespace
}  // namespace level_test
