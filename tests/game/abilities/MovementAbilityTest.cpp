// Movement abilities: a flier's timetable of layers and stuns, and a sweeping cast moving towards its first target.
#include <gtest/gtest.h>

#include "game/abilities/Unit_Ability.hpp"
#include "game/abilities/Unit_Ability_MoveOnPath.hpp"
#include "game/abilities/Unit_FlyingTransition.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "support/ExpectVec.hpp"

namespace level_test {
namespace {

using Vantor::_CreepType;
using Vantor::UnitCreep;

// The path is 1000 units long, so a unit that keeps moving through the 23 s of the timetable does
// not run out of it.
class MovementAbilityTest : public LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{-500, 0, 0}, {500, 0, 0}});
  }
  Vantor::PathTD* path = nullptr;
};

// Each change of layer comes at the end of a stunned second. Take-off stuns from 0 to 1 on the
// ground layer, then the flier is in the air; landing stuns from 11 to 12 while it is still on the
// flying layer. It walks from 12 to 22 and the cycle begins again.
TEST_F(MovementAbilityTest, AFlierIsOnTheFlyingLayerFromOneToTwelveSecondsAndTakesOffAgainAtTwentyTwo) {
  engine::GameObject* kind = MakeCreepKind("Swooper", [](UnitCreep& u) {
    u.type = _CreepType::Offense;
    u.stats[0].projectileRange = 0;
    auto* transition = u.gameObject()->AddComponent<Unit_FlyingTransition>();
    // With both transitions at one second, the samples below can fall inside a stun and just after
    // it.
    transition->takeOffTransitionTime = 1;
    transition->landingTransitionTime = 1;
  });
  UnitCreep* flier = Spawn(kind, path);
  const int ground = Vantor::Vantor::GetLayerCreep();
  const int air = Vantor::Vantor::GetLayerCreepF();
  struct Step {
    float until;  // seconds since enabled
    int layer;
    bool stunned;
  };
  float now = 0;
  for (Step s : {Step{0.5f, ground, true}, Step{1.1f, air, false}, Step{10.9f, air, false}, Step{11.5f, air, true},
                 Step{12.1f, ground, false}, Step{21.9f, ground, false}, Step{22.5f, ground, true},
                 Step{23.1f, air, false}}) {
    // The times in the table are absolute, so only the difference is run: from 0.5 to 1.1 that is
    // 0.6 s.
    RunSeconds(s.until - now);
    now = s.until;
    SCOPED_TRACE(now);
    EXPECT_EQ(flier->gameObject()->layer(), s.layer);
    EXPECT_EQ(flier->stunned, s.stunned);
  }
}

// The target stands at z = 6, across the path, so movement along z shows that the sweep heads for
// its target and not along the path. At speed 2 for 1 s it goes from z = 0 to z = 2.
TEST_F(MovementAbilityTest, ASweepMovesTwoUnitsTowardsItsFirstTargetInOneSecond) {
  auto source = engine::GameObject::CreateTemplate("Sweep");
  auto* kind = source->AddComponent<Unit_Ability>();
  kind->EffectTiming = Unit_Ability::Timing::PeriodicAndPerUnit;
  kind->TargetRange = 10;
  kind->EffectSizeAsRadius = {1, 0, 0};
  kind->EffectCoolDown = 1;
  // Longer than the second that is run, so the sweep is still in play when its position is read.
  kind->EffectAreaDuration = 5;
  kind->AttachToParent = false;
  source->AddComponent<Unit_Ability_MoveOnPath>()->_moveSpeed = 2;
  // The target stands still, which keeps the direction constant and the expected position exact.
  engine::GameObject* standing = MakeCreepKind("Target", [](UnitCreep& u) { u.moveSpeed = 0; });
  UnitCreep* target = Spawn(standing, path);
  target->transform().SetPosition({0, 0, 6});

  engine::GameObject* object = world.Instantiate(*source, {0, 0, 0}, engine::Quaternion::identity);
  auto* sweep = object->GetComponent<Unit_Ability>();
  // Started without a caster. Init comes before StartAOE, which sets the sweep going.
  sweep->Init(nullptr);
  sweep->StartAOE();
  RunSeconds(1);
  testsupport::ExpectVec(object->transform().position(), {0, 0, 2}, 0.05f);
}

}  // namespace
}  // namespace level_test
