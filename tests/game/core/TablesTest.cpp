/*
 * Checks how the game's tables are loaded, searched and handed out. UseData picks the folder and
 * drops loaded resources, while Hub::ResetDB makes the hub forget that it has loaded; this state
 * is shared by the whole process, so the fixture resets it before and after each test. The shipped
 * data is used where the real tables matter, and the small fixture tables elsewhere, because their
 * ids and sizes are known exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/Resources.hpp"
#include "game/abilities/Ability.hpp"
#include "game/abilities/Perk.hpp"
#include "game/core/AbilityDB.hpp"
#include "game/core/CreepDB.hpp"
#include "game/core/FPSWeaponDB.hpp"
#include "game/core/PerkDB.hpp"
#include "game/core/ResourceDB.hpp"
#include "game/core/TowerDB.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/units/Unit.hpp"

using namespace engine;
using Hub = Vantor::Vantor;

namespace {

const std::string kFixtures = std::string(VANTOR_TEST_DATA_DIR) + "/spine";
const std::string kGameData = std::string(VANTOR_SOURCE_DIR) + "/data";

struct TablesTest : ::testing::Test {
  // Resources loaded from the old folder go first, so that later loads read from the new root. The
  // hub's own loaded state is left as it is.
  void UseData(const std::string& root) {
    Resources::Clear();
    DataFolder::SetRoot(root);
  }
  void SetUp() override {
    Hub::ResetDB();
    UseData(kFixtures);
  }
  void TearDown() override {
    Hub::ResetDB();
    Resources::Clear();
  }
  static std::vector<int> TemplateIds(const std::vector<Ref<Vantor::Unit>>& list) {
    std::vector<int> ids;
    // -100 marks an empty reference, so a freed template shows up in a comparison instead of being
    // dereferenced.
    for (const auto& unit : list) ids.push_back(unit ? unit->templateID : -100);
    return ids;
  }
};

TEST_F(TablesTest, TheGamesTablesLoadCleanly) {
  UseData(kGameData);
  // Capturing starts after the folder switch, so the count covers the loads below.
  LogCapture log;
  ASSERT_NE(Vantor::ResourceDB::LoadDB(), nullptr);
  ASSERT_NE(Vantor::TowerDB::LoadDB(), nullptr);
  ASSERT_NE(Vantor::AbilityDB::LoadDB(), nullptr);
  ASSERT_NE(Vantor::PerkDB::LoadDB(), nullptr);
  ASSERT_NE(Vantor::FPSWeaponDB::LoadDB(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  const auto& resources = Vantor::ResourceDB::Load();
  ASSERT_GE(resources.size(), 1u);
  EXPECT_EQ(resources[0].name, "Kura");
  EXPECT_EQ(resources[0].nameMaori, "Kura");
}

TEST_F(TablesTest, InitDBLoadsOncePerProcess) {
  EXPECT_FALSE(Hub::IsDBInitialised());
  UseData(kGameData);  // its tower table has 25 towers
  Hub::InitDB();
  EXPECT_TRUE(Hub::IsDBInitialised());
  EXPECT_EQ(Hub::GetTowerDBList().size(), 25u);
  UseData(kFixtures);  // three towers here, but the tables are not loaded again
  Hub::InitDB();
  // The switch freed the game's templates, so their entries are gone; the fixtures' must not have come in.
  EXPECT_NE(TemplateIds(Hub::GetTowerDBList()), (std::vector<int>{7, 9, 7}));
  Hub::ResetDB();
  // Only after ResetDB does InitDB read again, now from the fixture folder.
  Hub::InitDB();
  EXPECT_EQ(TemplateIds(Hub::GetTowerDBList()), (std::vector<int>{7, 9, 7}));
}

TEST_F(TablesTest, ListsOutliveASceneReload) {
  std::vector<ObjectId> first;
  {
    // The inner scope destroys the first world before the next is built. The templates belong to
    // no world, so the same object ids must come back.
    World level;
    Hub::InitDB();
    for (const auto& tower : Hub::GetTowerDBList()) first.push_back(tower.id());
  }
  World next;
  Hub::InitDB();
  std::vector<ObjectId> again;
  for (const auto& tower : Hub::GetTowerDBList()) again.push_back(tower.id());
  EXPECT_EQ(again, first);
  EXPECT_EQ(TemplateIds(Hub::GetTowerDBList()), (std::vector<int>{7, 9, 7}));
}

TEST_F(TablesTest, EachGetReturnsANewListOfTheSameElements) {
  Hub::InitDB();
  std::vector<Ref<Vantor::Unit>> mine = Hub::GetTowerDBList();
  mine.erase(mine.begin());
  // {7, 9, 7} without its first entry is {9, 7}, reversed {7, 9}. So mine[1] is tower 9, which is
  // at index 1 in the untouched table too.
  std::reverse(mine.begin(), mine.end());
  EXPECT_EQ(TemplateIds(Hub::GetTowerDBList()), (std::vector<int>{7, 9, 7}));
  EXPECT_EQ(Hub::GetTowerDBList()[1].id(), mine[1].id());  // the same template, not a copy

  std::vector<const Vantor::Ability*> abilities = Hub::GetAbilityDBList();
  ASSERT_EQ(abilities.size(), 3u);
  abilities.clear();
  EXPECT_EQ(Hub::GetAbilityDBList().size(), 3u);
  EXPECT_EQ(Hub::GetPerkDBList().size(), 2u);
  EXPECT_EQ(Hub::GetFpsWeaponDBList().size(), 1u);
}

TEST_F(TablesTest, LookupsByIdAnswerTheFirstMatchOrNone) {
  Hub::InitDB();
  const auto& towers = Vantor::TowerDB::Load();
  // Towers 0 and 2 both have id 7; the lookup stops at the first.
  EXPECT_EQ(Hub::GetDBTower(7).id(), towers[0].id());
  EXPECT_EQ(Hub::GetDBTower(9).id(), towers[1].id());
  EXPECT_FALSE(Hub::GetDBTower(8));
  ASSERT_NE(Hub::GetDBAbility(3), nullptr);
  EXPECT_EQ(Hub::GetDBAbility(3)->name, "Fire");
  EXPECT_EQ(Hub::GetDBAbility(4), nullptr);
  ASSERT_NE(Hub::GetDBPerk(4), nullptr);
  EXPECT_EQ(Hub::GetDBPerk(4)->name, "Tougher");
  EXPECT_EQ(Hub::GetDBPerk(0), nullptr);
  ASSERT_TRUE(Hub::GetDBFpsWeapon(2));
  EXPECT_EQ(Hub::GetDBFpsWeapon(2)->gameObject()->name(), "Taiaha");
  EXPECT_FALSE(Hub::GetDBFpsWeapon(-1));
}

TEST_F(TablesTest, HolderOperations) {
  std::vector<Vantor::Rsc> clones = Vantor::ResourceDB::LoadClone();
  ASSERT_EQ(clones.size(), 2u);
  EXPECT_EQ(clones[0].name, "Kura");
  EXPECT_EQ(clones[0].icon, "art/kura.svg");
  EXPECT_EQ(clones[0].value, 100);
  EXPECT_EQ(clones[0].nameMaori, "");  // a clone leaves the Maori name empty
  // Clones are separate values: writing to one leaves the table at 100.
  clones[0].value = 1;
  EXPECT_EQ(Vantor::ResourceDB::Load()[0].value, 100);
  // Load hands out the table's own list by reference, not a copy, so a change made through it
  // would reach the table.
  EXPECT_EQ(&Vantor::ResourceDB::Load(), &Vantor::ResourceDB::LoadDB()->rscList);

  EXPECT_EQ(Vantor::AbilityDB::LoadClone().size(), 3u);
  EXPECT_EQ(Vantor::PerkDB::LoadClone()[1].ID, 4);
  // This table exists but has no entries, unlike the missing one in the next test; both give an
  // empty first template.
  ASSERT_NE(Vantor::CreepDB::LoadDB(), nullptr);
  EXPECT_FALSE(Vantor::CreepDB::GetFirstTemplate());  // an empty creep table
}

TEST_F(TablesTest, AMissingTableIsLoggedAndReadsEmpty) {
  UseData(kFixtures + "/Towers");  // no DB_Vantor folder here
  LogCapture log;
  Hub::InitDB();
  EXPECT_TRUE(log.Contains("DB_Vantor/TowerDB"));
  EXPECT_TRUE(Hub::GetTowerDBList().empty());
  EXPECT_TRUE(Hub::GetAbilityDBList().empty());
  EXPECT_FALSE(Hub::GetDBTower(7));
  EXPECT_TRUE(Vantor::ResourceDB::Load().empty());
  EXPECT_TRUE(Vantor::ResourceDB::LoadClone().empty());
  EXPECT_FALSE(Vantor::CreepDB::GetFirstTemplate());
}

TEST_F(TablesTest, ClearedTemplatesReadAsEmptyTablesNotDangling) {
  Hub::InitDB();
  ASSERT_EQ(Hub::GetTowerDBList().size(), 3u);
  // No ResetDB follows, so the hub still counts as loaded while its templates are gone. The
  // getters must notice this themselves.
  Resources::Clear();
  EXPECT_TRUE(Hub::GetTowerDBList().empty());
  EXPECT_TRUE(Hub::GetAbilityDBList().empty());
  // The result is a plain pointer, so the caller could not tell a freed perk from a live one; it
  // has to be null.
  EXPECT_EQ(Hub::GetDBPerk(1), nullptr);
}

}  // namespace
