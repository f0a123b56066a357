// The game's own tables and Level02: a perk bought in one run of the program makes the ability cheaper in the
// next, and casts and items go through the command layer with exact energy and item counts.
#include <gtest/gtest.h>

#include "support/OpenLevelsData.hpp"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace {

using Vantor::AbilityManager;
using Vantor::PerkManager;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;

constexpr int kCometLore = 9;  // Comet: 20% less energy

// Returns the position in the ability list, which is the number CastAbility takes, or -1 for an
// unknown name. Looking it up by name keeps the tests independent of the order of the table.
int IndexOf(const std::string& name) {
  const auto& list = AbilityManager::GetAbilityList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

// Imitates separate runs of the program inside one process. RunProgram opens the store from
// folder_, plays in a new world and then drops the loaded tables, so progress passes from run to
// run through the saved folder.
class LevelAbilitiesTest : public ::testing::Test {
 protected:
  // The data root is changed before the resources and tables are cleared, so whatever loads next
  // comes from the new root. The old root is kept for TearDown, because the setting is shared by
  // the whole process.
  void SetUp() override {
    engine::Random::Seed(5);
    previous_ = engine::DataFolder::Root();
    engine::DataFolder::SetRoot(testsupport::OpenLevelsData(VANTOR_DATA_DIR));  // every ability open
    engine::Resources::Clear();
    Vantor::Vantor::ResetDB();
    // This list is static and would carry resources from an earlier test into the level, which
    // would upset the exact amounts checked below.
    Vantor::ResourceManager::lastLevelValueList.clear();
    // Removes what an interrupted earlier run may have left, since a stored perk would change the
    // prices.
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override {
    // The store is taken off the folder before the folder is deleted.
    engine::PlayerPrefs::UseMemoryBackend();
    std::filesystem::remove_all(folder_);
    Vantor::Vantor::ResetDB();
    engine::Resources::Clear();
    engine::DataFolder::SetRoot(previous_);
  }
  /// One run of the program: the store opened from its folder, Level02 loaded and started, `play` in it.
  void RunProgram(const std::function<void()>& play) {
    // A fatal assertion leaves only this helper, not the test that called it, so a failed first
    // run does not keep the second from starting.
    ASSERT_TRUE(engine::PlayerPrefs::OpenDefault(folder_));
    {
      // The inner block destroys the world before the tables and resources its objects use are
      // cleared.
      engine::World world{engine::PlatformServices()};
      ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level02"));
      world.Run(1);
      ASSERT_TRUE(AbilityManager::IsOn());
      ASSERT_TRUE(PerkManager::instance);
      // Called after the level has started, as it relies on the managers checked just above.
      play();
      world.Run(30);
    }
    // Leaves the folder's store, so that the next run has to read it again instead of finding the
    // values still in memory.
    engine::PlayerPrefs::UseMemoryBackend();
    Vantor::Vantor::ResetDB();  // a new process loads the tables again
    engine::Resources::Clear();
  }

  // One folder per test and process: ctest runs the tests of this file side by side.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("vantor-level-abilities-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
  std::filesystem::path previous_;
};

// In the first run Comet costs 30, taking the energy from 40 to 10. The perk takes 20% off: 30 - 6
// = 24, so in the second run the same cast leaves 40 - 24 = 16.
TEST_F(LevelAbilitiesTest, APerkBoughtInOneRunMakesTheAbilityCheaperInTheNext) {
  RunProgram([] {
    PlayerPrefUtil::SetItemCount("Life", 1);
    EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 40);
    EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Comet"), {0, 0, 0})), "");
    EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 10);
    EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::BuyPerk(kCometLore)), "");
    // The perk uses up the whole first resource. The next run shows 150 there, which proves that a
    // perk already owned is applied without being paid for again.
    EXPECT_EQ(Vantor::ResourceManager::GetResourceList()[0].value, 0);
    // Read just before the item is used, so the check is for a gain of exactly 5 and not for a
    // fixed total.
    const int life = Vantor::GameControl::GetPlayerLife();
    EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(0, {0, 0, 0})), "");
    EXPECT_EQ(Vantor::GameControl::GetPlayerLife(), life + 5);
    EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 0);
  });
  RunProgram([] {
    EXPECT_TRUE(PerkManager::IsPerkPurchased(kCometLore));
    EXPECT_EQ(Vantor::ResourceManager::GetResourceList()[0].value, 150);  // bought again for free
    EXPECT_FLOAT_EQ(AbilityManager::GetAbilityList()[IndexOf("Comet")].GetCost(), 24);
    EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Comet"), {0, 0, 0})), "");
    EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 16);
    // The used item stays used: the count of 0 was saved along with the perk, so the item command
    // is refused.
    EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 0);
    EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(0, {0, 0, 0})), PlayerCommands::NoItemsMessage());
  });
}

// Loads the real tables through a whole run. The capture starts before it, so errors from loading,
// playing and shutting down all count.
TEST_F(LevelAbilitiesTest, TheGamesTablesLoadWithoutErrorsAndNameEveryItem) {
  engine::LogCapture log;
  RunProgram([] {
    std::vector<std::string> items;
    for (const Vantor::Ability& ability : AbilityManager::GetAbilityList()) {
      EXPECT_FALSE(ability.nameMaori.empty()) << ability.name;
      EXPECT_FALSE(ability.GetDesp().empty()) << ability.name;
      if (ability.backPackAbility) items.push_back(ability.itemKey);
    }
    // The order matters as well as the names: item 0 is Life, which the test above relies on when
    // it uses an item by number.
    EXPECT_EQ(items, (std::vector<std::string>{"Life", "Coin", "Wahine", "Assassin", "Tehokioi", "Giant"}));
    // Also makes sure the loop below has perks to look at; over an empty list it would pass
    // without checking anything.
    EXPECT_GE(PerkManager::GetPerkList().size(), 12u);
    for (const Vantor::Perk& perk : PerkManager::GetPerkList()) EXPECT_FALSE(perk.nameMaori.empty()) << perk.name;
  });
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
