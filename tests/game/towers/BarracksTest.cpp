// Barracks: the ring of slot offsets, respawning a fallen defender, the rally candidate pulled in to the radius,
// the hero's wide radius, the defenders' average, missing templates; and a headless level where a tower's defender
// holds an attacker at a rally point the player moved through the command layer.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "game/towers/Ability_Reinforcements.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/UnitTower.hpp"
#include "support/ExpectVec.hpp"

namespace level_test {
namespace {

using Vantor::_CreepType;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;
using Vantor::UnitCreep;
using testsupport::ExpectVec;

// The fixture lays one straight path along x at z = 0, from -20 to 20, so the path point nearest
// any spot has that spot's x, clamped to the ends. The expected positions below rest on this.
class BarracksTest : public LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{-20, 0, 0}, {20, 0, 0}});
    defenderKind = MakeCreepKind("Warrior", [](UnitCreep& u) {
      u.type = _CreepType::Defense;
      u.stopToAttack = true;
      u.moveSpeed = 3;
      // With no projectile range the warrior can only fight hand to hand, inside the two melee
      // ranges set next.
      u.stats[0].projectileRange = 0;
      u.stats[0].meleeTargetingRange = 2;
      u.stats[0].meleeCombatRange = 0.5f;
      u.stats[0].meleeDamageMin = u.stats[0].meleeDamageMax = 1;
      // 200 health outlasts the fights here, yet a single ApplyDamage(1000) is sure to kill.
      u.defaultHP = u.HP = 200;
    });
  }

  /// A barracks at `at` with `count` slots of the warrior, active.
  Barracks* MakeBarracks(const engine::Vec3& at, int count, float rallyRadius = 10, float offset = 3) {
    engine::GameObject* object = world.CreateObject("Barracks");
    object->transform().SetPosition(at);
    auto* barracks = object->AddComponent<Barracks>();
    // The 2 is the delay in seconds before a fallen defender is replaced; the respawn test below
    // times its waits by it.
    barracks->Init(Warrior(), count, 2, rallyRadius, offset, nullptr, 0);
    barracks->IsActive = true;
    return barracks;
  }
  // This is the component on the template, not on a fielded defender, so a test that changes its
  // values must do so before defenders are spawned from it.
  Vantor::Unit* Warrior() const { return defenderKind->GetComponent<UnitCreep>(); }

  Vantor::PathTD* path = nullptr;
  engine::GameObject* defenderKind = nullptr;
};

TEST_F(BarracksTest, ThreeSlotsStandOnARingTurnedAcrossThePath) {
  Barracks* barracks = MakeBarracks({0, 0, 5}, 3);
  // Slots sit 360 / 3 = 120 degrees apart on a circle of radius 3. Slot 0 lies straight across the
  // direction (1, 0, 0); the next two have x = 3 · sin 60° = 2.598 to either side and z = 3 · cos
  // 60° = 1.5.
  ExpectVec(barracks->SlotOffset(0, {1, 0, 0}), {0, 0, -3});
  ExpectVec(barracks->SlotOffset(1, {1, 0, 0}), {-2.598f, 0, 1.5f});
  ExpectVec(barracks->SlotOffset(2, {1, 0, 0}), {2.598f, 0, 1.5f});

  // Defenders are fielded when a frame runs, not by Init, so the slots can be read only after
  // this.
  Frames(1);
  ExpectVec(barracks->RallyEndPoint, {0, 0, 0});  // the path point nearest the barracks
  for (int k = 0; k < 3; ++k) {
    UnitCreep* unit = barracks->_units[static_cast<size_t>(k)].get();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->type, _CreepType::Defense);
    ExpectVec(unit->GetPathDynamicOffset(), barracks->SlotOffset(k, {1, 0, 0}));
  }
  // At speed 3 two seconds cover 6 units, enough to reach a slot 3 units from the rally point.
  RunSeconds(2);
  for (int k = 0; k < 3; ++k)
    ExpectVec(barracks->_units[static_cast<size_t>(k)]->transform().position(), barracks->SlotOffset(k, {1, 0, 0}),
              0.05f);
}

TEST_F(BarracksTest, AFallenDefenderIsReplacedAfterItsDelayAtThePathPointNearestTheRallyPoint) {
  Barracks* barracks = MakeBarracks({0, 0, 5}, 2);
  Frames(1);
  barracks->SetRallyPoint({6, 0, 0}, {1, 0, 0}, -1);
  // The walk of about 6 units takes about 2 seconds, so both defenders have settled before one is
  // killed.
  RunSeconds(3);
  UnitCreep* fallen = barracks->_units[1].get();
  fallen->ApplyDamage(1000);
  Frames(1);
  EXPECT_EQ(barracks->_units[1].get(), nullptr);
  // 1.9 seconds stay just short of the 2 second delay and the 0.2 that follow pass it, which pins
  // the respawn time from both sides.
  RunSeconds(1.9f);
  EXPECT_EQ(barracks->_units[1].get(), nullptr) << "the slot waits out its 2 s delay";
  RunSeconds(0.2f);
  UnitCreep* fresh = barracks->_units[1].get();
  ASSERT_NE(fresh, nullptr);
  // The new defender has walked for little more than 0.1 seconds, about 0.35 units, so 0.5 still
  // tells the rally point from the barracks at z = 5.
  EXPECT_LT(engine::Vector::Distance(fresh->transform().position(), {6, 0, 0}), 0.5f);
  RunSeconds(2);
  ExpectVec(fresh->transform().position(), engine::Vec3(6, 0, 0) + barracks->SlotOffset(1, {1, 0, 0}), 0.05f);
}

TEST_F(BarracksTest, ThePointedSpotIsPulledInToTheRallyRadiusAndSnappedToThePath) {
  Barracks* barracks = MakeBarracks({0, 0, 5}, 1);
  struct Case {
    const char* what;
    engine::Vec3 pointed;
    bool accepted;
    engine::Vec3 rally;
  };
  // The spot is first pulled in to 10 units from the barracks, then snapped to the path, and the
  // snapped point must itself be within 10. (15, 0, 5) becomes (10, 0, 5), then (10, 0, 0), which
  // is 11.2 away and refused; (0, 0, -10) becomes (0, 0, -5), then (0, 0, 0), only 5 away.
  const std::vector<Case> cases = {
      {"15 units straight across the path: 10 along, then onto the path", {0, 0, -10}, true, {0, 0, 0}},
      {"15 units along the path: its path point lies beyond the radius", {15, 0, 5}, false, {}},
      {"within the radius", {6, 0, 2}, true, {6, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Vec3 rally, line;
    ASSERT_EQ(barracks->RallyCandidate(c.pointed, rally, line), c.accepted);
    if (c.accepted) ExpectVec(rally, c.rally);
  }
  Barracks* hero = MakeBarracks({0, 0, 5}, 1, 1000, 2);
  engine::Vec3 rally, line;
  ASSERT_TRUE(hero->RallyCandidate({18, 0, 40}, rally, line)) << "the hero's radius takes any path point";
  ExpectVec(rally, {18, 0, 0});
}

TEST_F(BarracksTest, TheAveragePositionCountsOnlyThePresentDefenders) {
  Barracks* barracks = MakeBarracks({0, 0, 5}, 2);
  // No frame has run, so no defender is present and the average is the zero vector.
  ExpectVec(barracks->UnitAveragePosition(), {0, 0, 0});
  Frames(1);
  barracks->_units[0]->ApplyDamage(1000);
  Frames(1);
  // Moving the survivor by hand makes the answer exact: an average that still divided by two slots
  // would give x = 1.5.
  barracks->_units[1]->transform().SetPosition({3, 0, 1});
  ExpectVec(barracks->UnitAveragePosition(), {3, 0, 1});
}

TEST_F(BarracksTest, ADefenderThatArrivesInOneStepStillFights) {
  defenderKind->GetComponent<UnitCreep>()->moveSpeed = 60;  // a whole unit a frame
  // A ring radius of 0 puts the slot on the rally point itself, so the defender must stop exactly
  // there.
  Barracks* barracks = MakeBarracks({0, 0, 5}, 1, 10, 0);
  Frames(2);
  barracks->SetRallyPoint({6, 0, 0}, {1, 0, 0}, -1);
  RunSeconds(1);
  UnitCreep* defender = barracks->_units[0].get();
  ExpectVec(defender->transform().position(), {6, 0, 0});
  EXPECT_FALSE(defender->moving) << "it has arrived and may take a target";
}

TEST_F(BarracksTest, ReinforcementsAreAOneOffGroupThatIsNotReplaced) {
  engine::GameObject* object = world.CreateObject("Reinforcements");
  object->transform().SetPosition({2, 0, 3});
  auto* barracks = object->AddComponent<Barracks>();
  barracks->IsActive = true;
  auto* group = object->AddComponent<Ability_Reinforcements>();
  // The test never calls Init on the barracks; its slots come from the ability's template and
  // count once frames run.
  group->UnitTemplate = Warrior();
  group->UnitCount = 3;
  group->Spawn = barracks;
  Frames(2);
  ASSERT_EQ(barracks->_unitCount, 3);
  engine::Vec3 rally, line;
  EXPECT_FALSE(barracks->RallyCandidate({2, 0, 0}, rally, line)) << "rally radius 0: the player never moves it";
  barracks->_units[0]->ApplyDamage(1000);
  RunSeconds(30);
  EXPECT_EQ(barracks->_units[0].get(), nullptr);
  EXPECT_NE(barracks->_units[1].get(), nullptr);
}

TEST_F(BarracksTest, DraggingTheRallyPointSendsOneCommandOnReleaseOverTerrain) {
  MakeCameraOverTerrain();

  engine::GameObject* object = world.CreateObject("Barracks Tower");
  object->transform().SetPosition({0, 0, 4});
  auto* tower = object->AddComponent<Vantor::UnitTower>();
  tower->stats.emplace_back();
  tower->unitTemplate = Warrior();
  tower->defenderCount = 1;
  tower->InitTower(1);
  // This test does not call Build, so the tower's barracks is switched on by hand.
  tower->_unitController->IsActive = true;
  Frames(2);
  std::vector<std::string> sent;
  engine::Object listener;
  PlayerCommands::onCommandE.Subscribe(listener, [&](const PlayerCommand& c, const std::string& answer) {
    sent.push_back(std::string(PlayerCommands::KindName(c.kind)) + " " + answer);
  });

  engine::HeadlessInput input;
  auto pixel = [](const engine::Vec3& at) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(at);
    return engine::Vec2(p.x, p.y);
  };
  tower->BeginSettingRallyPoint();
  // This spot snaps to (6, 0, 0), the last accepted candidate and therefore the one sent on
  // release.
  input.MoveMouse(pixel({6, 0, 2}));
  Frames(3);
  input.MoveMouse(pixel({30, 0, 2}));  // too far along the path: the candidate stays
  input.PressMouse();
  Frames(2);
  input.ReleaseMouse();
  Frames(1);
  // The text after the space is the command's answer, and an empty answer means it was accepted.
  EXPECT_EQ(sent, (std::vector<std::string>{"SetRallyPoint "}));
  Barracks* barracks = tower->_unitController.get();
  ExpectVec(barracks->RallyEndPoint, {6, 0, 0}, 0.05f);
  EXPECT_FALSE(barracks->settingRallyPoint);
  // The handler holds the local list by reference, so it must be removed before the test returns.
  PlayerCommands::onCommandE.Unsubscribe(listener);
}

TEST_F(BarracksTest, TheDefendersPoolIsMadeWithTheSlotsSoTheFirstSpawnFindsIt) {
  // The capture has to start before the barracks is made, or a warning from its setup would be
  // missed.
  engine::LogCapture log;
  Barracks* barracks = MakeBarracks({0, 0, 5}, 2);
  EXPECT_GE(Vantor::ObjectPoolManager::GetPoolID(defenderKind), 0) << "before any defender is fielded";
  Frames(1);
  ASSERT_NE(barracks->_units[0].get(), nullptr);
  ASSERT_NE(barracks->_units[1].get(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "no pool made on first use";
}

TEST_F(BarracksTest, SlotsWithoutACreepTemplateAreSkippedWithOneError) {
  engine::LogCapture log;
  Barracks* barracks = MakeBarracks({0, 0, 5}, 0);
  // A null template is refused at once and adds no slot.
  barracks->AddUnit(nullptr, 2, 1);
  EXPECT_EQ(barracks->_unitCount, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

  auto notACreep = engine::GameObject::CreateTemplate("Statue");
  auto* statue = notACreep->AddComponent<Vantor::Unit>();
  // A unit that is not a creep does get a slot, and the error comes when the slot is to be filled.
  // Thirty frames give a repeated error time to show; the count of 2 includes the one from the
  // null template.
  barracks->AddUnit(statue, 1, 1);
  Frames(30);
  EXPECT_EQ(barracks->_units[0].get(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one error for the slot, not one a frame";
}

TEST_F(BarracksTest, ATowersDefenderHoldsAnAttackerAtTheRallyPointThePlayerMoved) {
  engine::GameObject* object = world.CreateObject("Barracks Tower");
  object->transform().SetPosition({0, 0, 4});
  auto* tower = object->AddComponent<Vantor::UnitTower>();
  tower->type = Vantor::_TowerType::Support;
  tower->stats.emplace_back();
  tower->stats[0].buildDuration = 0.1f;
  tower->unitTemplate = Warrior();
  tower->defenderCount = 1;
  tower->defenderOffsetRadius = 0;
  tower->defenderRallyRadius = 10;
  tower->InitTower(1);
  tower->Build();
  // Half a second outlasts the 0.1 second build, after which the tower fields its defender.
  RunSeconds(0.5f);

  // The 1 is the number given to InitTower. Pulled in to radius 10 and snapped, this spot lands
  // near x = 9.9, about 10.7 from the tower, so it is out of range.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::SetRallyPoint(1, {30, 0, 0})),
            PlayerCommands::OutOfRallyRangeMessage());
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::SetRallyPoint(1, {4, 0, 3})), "");
  Barracks* barracks = tower->_unitController.get();
  ExpectVec(barracks->RallyEndPoint, {4, 0, 0});
  RunSeconds(2);
  UnitCreep* defender = barracks->_units[0].get();
  ASSERT_NE(defender, nullptr);
  ExpectVec(defender->transform().position(), {4, 0, 0}, 0.05f);

  engine::GameObject* walkerKind = MakeCreepKind("Walker", [](UnitCreep& u) {
    u.type = _CreepType::Offense;
    u.stopToAttack = true;
    u.stats[0].projectileRange = 0;
    // The walker's large health keeps it alive through the whole fight, so it cannot vanish while
    // its position is being compared.
    u.defaultHP = u.HP = 1000;
  });
  UnitCreep* walker = Spawn(walkerKind, path);
  ASSERT_TRUE(RunUntil([&] { return walker->GetTarget() == defender; }, 20));
  const float heldAt = walker->transform().position().x;
  // The walker comes from x = -20, so it must stop on the near side of the defender at x = 4, and
  // within about its melee reach of 2.
  EXPECT_LT(heldAt, 4);
  EXPECT_GT(heldAt, 1.5f);
  // Five more seconds would carry a free walker well along the path; both losing health shows that
  // the blows go both ways.
  RunSeconds(5);
  EXPECT_NEAR(walker->transform().position().x, heldAt, 0.05f) << "held where the defender stopped it";
  EXPECT_LT(walker->HP, 1000) << "and fought";
  EXPECT_LT(defender->HP, 200);
}

}  // namespace
}  // namespace level_test
