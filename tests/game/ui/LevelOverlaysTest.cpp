// Level01 as authored: its overlays come from their template, the wave timers take the level's two entrances, and
// the banner announces the first wave.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIBuildingOverlay.hpp"
#include "game/ui/UITextOverlay.hpp"
#include "game/ui/UIUnitOverlayManager.hpp"
#include "game/ui/UI_Timer.hpp"
#include "game/ui/UI_TimerController.hpp"
#include "game/ui/UI_WaveText.hpp"
#include "support/HeadlessWorld.hpp"

// Loads the real level into a fresh world, steps it once so that its objects exist, and then reads
// the interface through the static instances. The banner is checked last because it needs time to
// pass.
TEST(LevelOverlaysTest, Level01ShowsItsTimersAtBothEntrancesAndAnnouncesTheFirstWave) {
  engine::Random::Seed(7);
  engine::PlayerPrefs::UseMemoryBackend();
  // The data root is a process-wide setting, so the old one is kept and put back at the end for
  // the suites that run after this one.
  const std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  // Loaded assets are dropped after the root has changed and before the scene loads, so that the
  // level is built from the new folder and not from earlier assets.
  engine::Resources::Clear();
  // The template tables are loaded once per process; other suites of this binary load them from their fixtures.
  Vantor::Vantor::ResetDB();
  Vantor::ResourceManager::lastLevelValueList.clear();
  {
    // The world lives in its own block, so it is destroyed before the resources and tables its
    // objects came from are cleared.
    engine::World world{engine::PlatformServices()};
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01"));
    world.Run(1);
    ASSERT_NE(Vantor::UIUnitOverlayManager::instance.get(), nullptr);
    ASSERT_NE(Vantor::UITextOverlay::instance.get(), nullptr);
    Vantor::UI_TimerController* timers = Vantor::UI_TimerController::Instance.get();
    ASSERT_NE(timers, nullptr);
    ASSERT_EQ(timers->_timers.size(), 2u) << "one per entrance: the north and the south path";
    // Two timers sharing one start point would pass the size check and still leave an entrance
    // without a timer.
    EXPECT_NE(timers->_timers[0]->_transformStartPoint.get(), timers->_timers[1]->_transformStartPoint.get());

    auto* banner = Vantor::FindInScene<Vantor::UI_WaveText>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->_finalWave, 8);
    // A result below the limit of 10 means the condition came true in time.
    EXPECT_TRUE(testsupport::SecondsUntil(world, [&] { return banner->_waveDisplay->activeSelf(); }, 10) < 10);
    EXPECT_EQ(banner->_normalText->text, "Wave 1");
  }
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  engine::DataFolder::SetRoot(previous);
}

// Follows the first pooled bar through one build: shown and growing while the tower is under
// construction, hidden once it stands.
TEST(LevelOverlaysTest, ATowerUnderConstructionShowsItsProgressUntilItStands) {
  engine::Random::Seed(7);
  engine::PlayerPrefs::UseMemoryBackend();
  const std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  engine::Resources::Clear();
  // The template tables are loaded once per process; other suites of this binary load them from their fixtures.
  Vantor::Vantor::ResetDB();
  Vantor::ResourceManager::lastLevelValueList.clear();
  {
    engine::World world{engine::PlatformServices()};
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01"));
    world.Run(1);
    Vantor::UIBuildingOverlay* bars = Vantor::UIBuildingOverlay::instance.get();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->buildingBarList.size(), 20u);
    // An empty string is the success result of a command; a refusal returns its text.
    ASSERT_EQ(Vantor::PlayerCommands::Execute(Vantor::PlayerCommand::BuildAt(0, 0)), "");
    engine::Slider* bar = bars->buildingBarList[0].get();
    testsupport::Frames(world, 2);
    ASSERT_TRUE(bar->gameObject()->activeSelf());
    // The value after two frames is the baseline; twenty frames later the bar must have grown past
    // it.
    const float early = bar->value();
    testsupport::Frames(world, 20);
    EXPECT_GT(bar->value(), early);
    // Sample towers are passed over, so the wait depends on the placed tower alone.
    auto building = [] {
      for (Vantor::UnitTower* t : engine::World::current()->FindObjectsOfType<Vantor::UnitTower>())
        if (!t->isSampleTower && t->IsInConstruction()) return true;
      return false;
    };
    // The returned time is not needed: if construction outlasts the 30 seconds, the bar is still
    // active and the last expectation reports it.
    testsupport::SecondsUntil(world, [&] { return !building(); }, 30);
    // One more frame lets the overlay react to the end of construction.
    testsupport::Frames(world, 1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
  }
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  engine::DataFolder::SetRoot(previous);
}
