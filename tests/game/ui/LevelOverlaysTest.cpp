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
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/ui/UITextOverlay.hpp"
#include "game/ui/UIUnitOverlayManager.hpp"
#include "game/ui/UI_Timer.hpp"
#include "game/ui/UI_TimerController.hpp"
#include "game/ui/UI_WaveText.hpp"
#include "support/HeadlessWorld.hpp"

TEST(LevelOverlaysTest, Level01ShowsItsTimersAtBothEntrancesAndAnnouncesTheFirstWave) {
  engine::Random::Seed(7);
  engine::PlayerPrefs::UseMemoryBackend();
  const std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  engine::Resources::Clear();
  Vantor::ResourceManager::lastLevelValueList.clear();
  {
    engine::World world{engine::PlatformServices()};
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01"));
    world.Run(1);
    ASSERT_NE(Vantor::UIUnitOverlayManager::instance.get(), nullptr);
    ASSERT_NE(Vantor::UITextOverlay::instance.get(), nullptr);
    Vantor::UI_TimerController* timers = Vantor::UI_TimerController::Instance.get();
    ASSERT_NE(timers, nullptr);
    ASSERT_EQ(timers->_timers.size(), 2u) << "one per entrance: the north and the south path";
    EXPECT_NE(timers->_timers[0]->_transformStartPoint.get(), timers->_timers[1]->_transformStartPoint.get());

    auto* banner = Vantor::FindInScene<Vantor::UI_WaveText>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->_finalWave, 8);
    EXPECT_TRUE(testsupport::SecondsUntil(world, [&] { return banner->_waveDisplay->activeSelf(); }, 10) < 10);
    EXPECT_EQ(banner->_normalText->text, "Wave 1");
  }
  engine::Resources::Clear();
  engine::DataFolder::SetRoot(previous);
}
