// The authored fighters (data/DB_Vantor): the tohunga's heal, the caller's runners, the eagle's timetable, the
// devourer feeding and the warrior's taiaha sweep, each in a small level built in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataFolder.hpp"
#include "engine/scene/Resources.hpp"
#include "game/creeps/LevelTestWorld.hpp"

namespace level_test {
namespace {

using Vantor::UnitCreep;

class FighterDataTest : public LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{-50, 0, 0}, {50, 0, 0}});
    engine::DataFolder::SetRoot(VANTOR_DATA_DIR);  // the templates; the level's tables came from the fixtures
  }

  /// The authored creep `name` (a path under DB_Vantor/) at `at`, on `walked` (the attacker path when none); an
  /// attacker stands still there, a defender keeps its speed to walk up to its fights.
  UnitCreep* Put(const std::string& name, const engine::Vec3& at, Vantor::PathTD* walked = nullptr) {
    const engine::GameObject* kind = engine::Resources::Load("DB_Vantor/" + name);
    EXPECT_NE(kind, nullptr) << name;
    if (!kind) return nullptr;
    engine::GameObject* object = Vantor::ObjectPoolManager::Spawn(kind, at, engine::Quaternion::identity, -1, 2);
    auto* creep = object->GetComponent<UnitCreep>();
    if (creep->type != Vantor::_CreepType::Defense) creep->moveSpeed = 0;
    creep->Init(walked ? walked : path, 0, 0, nullptr);
    creep->transform().SetPosition(at);
    return creep;
  }
  UnitCreep* Defender(const std::string& name, const engine::Vec3& at) {
    return Put("Defenders/" + name, at, MakePath("TowerPathObject", {at, at}));
  }
  int Alive(const std::string& unitName) const {
    int n = 0;
    for (auto* c : world.FindObjectsOfType<UnitCreep>()) n += c->unitName == unitName && !c->IsDestroyed() ? 1 : 0;
    return n;
  }

  Vantor::PathTD* path = nullptr;
};

TEST_F(FighterDataTest, TheTohungaHealsAWoundedAttackerNearIt) {
  UnitCreep* wounded = Put("Creeps/Walker", {1, 0, 0});
  wounded->HP -= 20;
  const float before = wounded->HP;
  Put("Creeps/Tohunga", {0, 0, 0});
  RunSeconds(1);
  EXPECT_FLOAT_EQ(wounded->HP, before + 12);
}

TEST_F(FighterDataTest, TheCallerBringsThreeRunnersOutOfTheMist) {
  Put("Creeps/Caller", {0, 0, 0});
  EXPECT_EQ(Alive("Kahu Runner"), 0);
  RunSeconds(3);
  EXPECT_EQ(Alive("Kahu Runner"), 3);
}

TEST_F(FighterDataTest, TheEagleTakesOffLandsAndTakesOffAgain) {
  UnitCreep* eagle = Put("Creeps/Pouakai", {0, 0, 0});
  RunSeconds(1.2f);
  EXPECT_EQ(eagle->gameObject()->layer(), Vantor::Vantor::GetLayerCreepF());
  RunSeconds(9);  // 8 s of flight and 1 s of landing
  EXPECT_EQ(eagle->gameObject()->layer(), Vantor::Vantor::GetLayerCreep());
  RunSeconds(7);  // 6 s of walking and 1 s of take-off
  EXPECT_EQ(eagle->gameObject()->layer(), Vantor::Vantor::GetLayerCreepF());
}

TEST_F(FighterDataTest, TheDevourerFeedsOnAFallenWarrior) {
  UnitCreep* warrior = Defender("Warrior", {0, 0, 0});
  UnitCreep* devourer = Put("Creeps/Ngarara", {1, 0, 0});
  devourer->moveSpeed = 1.7f;  // it walks up to the body
  Frames(1);
  warrior->ApplyDamage(1000);
  devourer->HP = 30;
  RunSeconds(2);
  EXPECT_EQ(devourer->GetTarget(), warrior);
  EXPECT_GE(devourer->HP, 36) << "at least one bite of 6";
}

TEST_F(FighterDataTest, TheWarriorsTaiahaSweepStunsAWalker) {
  UnitCreep* walker = Put("Creeps/Walker", {0.8f, 0, 0});
  Defender("Warrior", {0, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return walker->stunned; }, 3));
  EXPECT_LT(walker->HP, walker->GetFullHP());
}

}  // namespace
}  // namespace level_test
