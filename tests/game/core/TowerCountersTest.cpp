// No tower kind holds a level alone: from Level02 on, every level's waves bring, for each kind the player can build,
// an attacker kind that the tower deals with badly. Read from the game's own data, so that a change to an attacker,
// a tower or the damage table that takes away a level's counter shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GreedyBot.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/units/DamageTable.hpp"
#include "tests/support/ShippedData.hpp"

namespace {

using Vantor::UnitCreep;
using Vantor::UnitTower;

// At most this share of a tower's damage reaches the attacker that counters it.
constexpr float kBadlyHurt = 0.5f;

const char* const kKinds[] = {"Pa_Forest", "Pa_Rock", "Pa_Poison", "Pa_Wind", "Whare_Toa"};

// Whether the tower's shots or defenders can reach the attacker at all.
bool Reaches(const UnitCreep& creep, const UnitTower& tower) {
  if (tower.unitTemplate && tower.defenderCount > 0) return !creep.flying;  // defenders hold the ground only
  if (tower.targetMode == Vantor::_TargetMode::Ground) return !creep.flying;
  if (tower.targetMode == Vantor::_TargetMode::Air) return creep.flying;
  return true;
}

// A tower deals with an attacker badly when it cannot reach it, or when its damage is cut to half or less and
// neither its poison nor its slow makes up for that.
bool Counters(const UnitCreep& creep, const UnitTower& tower) {
  if (!Reaches(creep, tower)) return true;
  if (tower.unitTemplate && tower.defenderCount > 0) return false;
  if (Vantor::DamageTable::GetModifier(creep.armorType, tower.damageType) > kBadlyHurt) return false;
  const Vantor::UnitStat& stat = tower.GetBaseStats();
  if (stat.dot.GetTotalDamage() > 0 && !creep.immuneToDot) return false;
  if (stat.slow.IsValid() && !creep.immuneToSlow) return false;
  return true;
}

class TowerCountersTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = testsupport::UseShippedData(); }
  void TearDown() override { testsupport::LeaveShippedData(previous_); }
  // The first tower of each kind in the tower table (its base level).
  static std::map<std::string, const UnitTower*> TowersByKind() {
    std::map<std::string, const UnitTower*> towers;
    for (const engine::Ref<Vantor::Unit>& unit : Vantor::Vantor::GetTowerDBList()) {
      const auto* tower = dynamic_cast<const UnitTower*>(unit.get());
      if (tower) towers.emplace(Vantor::GreedyBot::KindOf(*tower), tower);
    }
    return towers;
  }
  std::filesystem::path previous_;
};

TEST_F(TowerCountersTest, EveryLevelFromTheSecondBringsAnAttackerEachTowerKindHandlesBadly) {
  for (int n = 2; n <= 15; ++n) {
    const std::string key = (n < 10 ? "Level0" : "Level") + std::to_string(n);
    SCOPED_TRACE(key);
    engine::World world{engine::PlatformServices()};
    Vantor::ResourceManager::lastLevelValueList.clear();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(key));
    ASSERT_FALSE(Vantor::DamageTable::armorTypeList.empty());
    const std::map<std::string, const UnitTower*> towers = TowersByKind();
    const Vantor::SpawnManager* spawner = Vantor::FindInScene<Vantor::SpawnManager>();
    ASSERT_NE(spawner, nullptr);
    std::set<const UnitCreep*> attackers;
    for (const Vantor::Wave& wave : spawner->waveList)
      for (const Vantor::SubWave& sub : wave.subWaveList)
        if (const UnitCreep* creep = sub.unit ? sub.unit->GetComponent<UnitCreep>() : nullptr) attackers.insert(creep);
    for (const char* kind : kKinds) {
      SCOPED_TRACE(kind);
      ASSERT_EQ(towers.count(kind), 1u);
      bool countered = false;
      for (const UnitCreep* creep : attackers) countered = countered || Counters(*creep, *towers.at(kind));
      EXPECT_TRUE(countered) << "no attacker of " << key << " resists " << kind;
    }
  }
}

// The counters themselves, on the game's own templates: each pairing the descriptions promise the player.
TEST_F(TowerCountersTest, TheDescribedCountersHold) {
  engine::World world{engine::PlatformServices()};
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level02"));
  const std::map<std::string, const UnitTower*> towers = TowersByKind();
  auto creep = [](const char* name) {
    const engine::GameObject* object = engine::Resources::Load(std::string("DB_Vantor/Creeps/") + name);
    return object ? object->GetComponent<UnitCreep>() : nullptr;
  };
  struct Case {
    const char* attacker;
    const char* kind;
    bool countered;
    bool reached;
  };
  const Case cases[] = {
      {"Armoured", "Pa_Forest", true, true},  {"Maero", "Pa_Forest", true, true},
      {"Runner", "Pa_Forest", false, true},   {"Flyer", "Pa_Forest", false, true},
      {"Flyer", "Pa_Rock", true, false},      {"Hakawai", "Pa_Rock", true, false},
      {"Armoured", "Pa_Rock", false, true},   {"Walker", "Pa_Poison", true, true},
      {"Caller", "Pa_Poison", true, true},    {"Armoured", "Pa_Poison", false, true},
      {"Flyer", "Pa_Poison", false, true},    {"Flyer", "Pa_Wind", true, true},
      {"Hakawai", "Pa_Wind", true, true},     {"Walker", "Pa_Wind", false, true},
      {"Flyer", "Whare_Toa", true, false},    {"Walker", "Whare_Toa", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attacker) + " against " + c.kind);
    const UnitCreep* attacker = creep(c.attacker);
    ASSERT_NE(attacker, nullptr);
    ASSERT_EQ(towers.count(c.kind), 1u);
    EXPECT_EQ(Counters(*attacker, *towers.at(c.kind)), c.countered);
    EXPECT_EQ(Reaches(*attacker, *towers.at(c.kind)), c.reached);
  }
}

}  // namespace
