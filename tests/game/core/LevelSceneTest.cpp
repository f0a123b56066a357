#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

using namespace engine;
using Vantor::GameControl;
using Vantor::ResourceManager;

// Stands in for a creep: after `arriveAfter` game seconds it reaches the end of its path (or, as a boss that
// dies, wins the level) and is gone.
class CreepStandIn : public Component {
  ENGINE_COMPONENT(CreepStandIn)
  int lifeCost = 1;
  float arriveAfter = 1;
  bool winsOnArrival = false;
  void Start() override { StartCoroutine(Walk()); }
  Routine Walk() {
    co_await WaitForSeconds{arriveAfter};
    if (winsOnArrival)
      GameControl::GameOver(true);
    else
      GameControl::OnCreepReachDestination(lifeCost);
    Destroy(gameObject());
  }
  void Reflect(Fields& f) override { f("lifeCost", lifeCost)("arriveAfter", arriveAfter)("winsOnArrival", winsOnArrival); }
};

namespace {

constexpr float kFrame = 1.0f / 60;

struct LevelSceneTest : ::testing::Test {
  World world{PlatformServices()};
  std::vector<int> lifeChanges;

  void SetUp() override {
    ComponentRegistry::Register<CreepStandIn>();
    PlayerPrefs::UseMemoryBackend();
    Resources::Clear();
    DataFolder::SetRoot(std::string(VANTOR_TEST_DATA_DIR) + "/spine");
    ResourceManager::lastLevelValueList.clear();
  }
  void TearDown() override { Time::SetTimeScale(1); }
  void ListenToLife() {
    GameObject* ear = world.CreateObject("Ear");
    Vantor::Vantor::onLifeE.Subscribe(*ear, [this](int v) { lifeChanges.push_back(v); });
  }
  void RunSeconds(float seconds) { world.Run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_F(LevelSceneTest, ALevelStartsLosesLifeAndRecordsItsStars) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
  ListenToLife();
  ASSERT_TRUE(GameControl::instance);
  EXPECT_TRUE(Vantor::ObjectPoolManager::instance);
  EXPECT_TRUE(Vantor::Vantor::IsDBInitialised());
  // The resource manager sits after the controller in the file, below another object: still found and started.
  EXPECT_EQ(ResourceManager::GetResourceCount(), 2);
  EXPECT_EQ(ResourceManager::GetResourceList()[0].value, 300);
  EXPECT_EQ(GameControl::GetPlayerLife(), 4);

  RunSeconds(1.1f);
  EXPECT_EQ(GameControl::GetPlayerLife(), 3);
  EXPECT_EQ(ResourceManager::GetResourceList()[0].value, 301);  // regeneration started while the scene woke
  EXPECT_FALSE(GameControl::IsGameOver());

  RunSeconds(1.0f);
  EXPECT_EQ(GameControl::GetPlayerLife(), 0);
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_FALSE(GameControl::HasPlayerWon());
  EXPECT_EQ(lifeChanges, (std::vector<int>{-1, -3}));
  // A lost level earns no star: it stays uncompleted and the next level stays closed on the map.
  EXPECT_EQ(GameControl::GetStarsEarned(), 0);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level01"), 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level01Stars"));
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), 0);
}

TEST_F(LevelSceneTest, ALossNeverLowersStarsEarnedBefore) {
  PlayerPrefUtil::SetLevelStars("Level01", 3);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
  RunSeconds(2.1f);
  ASSERT_TRUE(GameControl::IsGameOver());
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level01"), 3);
}

TEST_F(LevelSceneTest, RestartAndNextLevel) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
  world.Step(kFrame);
  ResourceManager::GainResource(0, 50);
  GameControl::PauseGame();
  GameControl::RestartScene();
  world.Step(kFrame);  // the switch happens at the end of the frame
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level01");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_EQ(GameControl::GetPlayerLife(), 4);
  EXPECT_EQ(ResourceManager::GetResourceList()[0].value, 300);

  GameControl::GameOver(true);  // won with 300 Kura (regeneration has not ticked yet)
  GameControl::LoadNextScene();
  world.Step(kFrame);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level02");
  EXPECT_EQ(GameControl::GetLevelID(), 2);
  EXPECT_EQ(ResourceManager::GetResourceList()[0].value, 300);  // carried from the won level
  RunSeconds(1.1f);
  EXPECT_TRUE(GameControl::HasPlayerWon());
  EXPECT_EQ(GameControl::GetStarsEarned(), 3);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level02"), 3);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level01"), 1);  // won with 4 life
}

}  // namespace
