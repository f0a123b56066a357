/*
 * Checks how a game's first run fills the preferences, and that later runs leave them alone.
 * Create wakes a setup component with given numbers, and the tests then read the store through
 * PlayerPrefUtil. A second Create in the same test plays the part of a later run, since the memory
 * store lasts until the test ends.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/NewGameSetup.hpp"
#include "game/meta/PlayerPrefKeys.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

using namespace engine;

namespace {

struct NewGameSetupTest : ::testing::Test {
  World world{PlatformServices()};
  void SetUp() override { PlayerPrefs::UseMemoryBackend(); }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }

  // The setup object as a scene makes it: fields set before it wakes.
  NewGameSetup* Create(int unlock, int reveal, bool cleanTest = false) {
    GameObject* object = world.CreateObject("NewGameSetup");
    object->SetActive(false);
    auto* setup = object->AddComponent<NewGameSetup>();
    setup->_unlockLevels = unlock;
    setup->_revealLevels = reveal;
    setup->_cleanTest = cleanTest;
    setup->_backpackLife = 2;
    setup->_backpackKura = 1;
    // A negative count must leave no item key behind, not even a zero.
    setup->_backpackGiant = -3;
    object->SetActive(true);
    return setup;
  }
};

TEST_F(NewGameSetupTest, FirstRunSeedsTheStoreOnce) {
  Create(3, 1);
  EXPECT_FALSE(PlayerPrefUtil::GetIsFirstGame());
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level01"), 1);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level03"), 1);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level04"), 0);
  EXPECT_TRUE(PlayerPrefUtil::GetLevelRevealed("Level01"));
  EXPECT_FALSE(PlayerPrefUtil::GetLevelRevealed("Level02"));
  // Level02 lies beyond the one revealed level, yet its key is written with a false value, so
  // hidden is stored and not just absent.
  EXPECT_TRUE(PlayerPrefs::HasKey("Level02Revealed"));
  EXPECT_EQ(PlayerPrefUtil::GetMusicVolume(), 1.0f);
  EXPECT_EQ(PlayerPrefUtil::GetSFXVolume(), 0.75f);
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 350);
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 2);
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Coin"), 1);
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Giant"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("GiantItemCount"));

  // Spending 100 of the 350 makes a second seeding visible: it would not leave 250.
  PlayerPrefUtil::RemovePounamu(100);
  Create(5, 5);  // a later run: nothing changes
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 250);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level05"), 0);
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 2);
}

TEST_F(NewGameSetupTest, CleanTestErasesTheStoreAndStartsOver) {
  Create(1, 1);
  PlayerPrefUtil::SetLevelStars("Level09", 3);
  // The new numbers differ from the first run's: two levels unlocked, none revealed. Level01's
  // earlier reveal and Level09's stars must both be gone.
  Create(2, 0, true);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level09"), 0);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level02"), 1);
  EXPECT_FALSE(PlayerPrefUtil::GetLevelRevealed("Level01"));
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 350);
}

TEST_F(NewGameSetupTest, KeyPUnlocksEveryLevelKeepingBetterStars) {
  Create(0, 0);
  PlayerPrefUtil::SetLevelStars("Level06", 3);
  HeadlessInput input;
  world.Step(1.0f / 60);
  // A step without the key changes nothing, so the next total is due to P alone.
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), 3);
  input.KeyDown(Key::P);
  world.Step(1.0f / 60);
  // Fourteen levels gain one star each and Level06 keeps its three, 17 in all.
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), 14 + 3);
  for (std::string_view level : PlayerPrefKeys::LevelKeys) EXPECT_TRUE(PlayerPrefUtil::GetLevelRevealed(level));
}

}  // namespace
