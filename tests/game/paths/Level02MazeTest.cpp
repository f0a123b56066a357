// Level02's maze platform, loaded from the game's data: its crossing plans a course round the rock, and a node
// blocked on that course re-routes the crossing and the creeps heading across it. The platform and its rock come
// before the level controller in the scene file, so their colliders are in place when the grid is laid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/units/DamageTable.hpp"

namespace {

float NearestPoint(const std::vector<engine::Vec3>& course, const engine::Vec3& at) {
  float best = 1e9f;
  for (const engine::Vec3& p : course) best = std::min(best, engine::Vector::Distance(p, at));
  return best;
}

TEST(Level02MazeTest, ANodeBlockedOnTheCourseReRoutesTheCrossingAndItsCreeps) {
  engine::Random::Seed(7);
  engine::PlayerPrefs::UseMemoryBackend();
  std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  engine::Resources::Clear();
  Vantor::ResourceManager::lastLevelValueList.clear();
  {
    engine::World world{engine::PlatformServices()};
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level02"));
    world.Run(1);
    Vantor::PlatformTD* platform = Vantor::FindInScene<Vantor::PlatformTD>();
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(platform->nodeGraph.size(), 16u) << "6 x 6 at 1.5 a cell";
    ASSERT_EQ(platform->subPathList.size(), 1u);
    const Vantor::SubPath& crossing = *platform->subPathList[0];
    EXPECT_FALSE(platform->nodeGraph[5].walkable) << "the rock blocks its cell";
    EXPECT_GT(NearestPoint(*crossing.path, platform->nodeGraph[5].pos), 0.5f);

    // Run until creeps are walking to the platform, then block the middle of the course.
    std::vector<Vantor::UnitCreep*> heading;
    for (int frame = 0; frame < 1200 && heading.empty(); ++frame) {
      world.Run(1);
      for (Vantor::UnitCreep* creep : Vantor::FindAllInScene<Vantor::UnitCreep>())
        if (creep->waypointID == crossing.wpIDPlatform && !creep->destroyed) heading.push_back(creep);
    }
    ASSERT_FALSE(heading.empty());
    engine::Vec3 middle = (*crossing.path)[crossing.path->size() / 2];
    int node = platform->NodeToBlock(middle);
    ASSERT_TRUE(platform->LeavesAWayThrough(node));
    auto tower = world.CreateObject("Tower")->AddComponent<Vantor::UnitTower>();
    EXPECT_EQ(platform->BuildTower(middle, tower, true), node);
    world.Run(2);  // the creeps' own searches wait in the queue for the following frames

    engine::Vec3 blocked = platform->nodeGraph[static_cast<size_t>(node)].pos;
    EXPECT_GT(NearestPoint(*crossing.path, blocked), 0.5f);
    for (Vantor::UnitCreep* creep : heading) {
      ASSERT_FALSE(creep->subPath->empty());
      EXPECT_GT(NearestPoint(*creep->subPath, blocked), 0.5f) << creep->instanceID;
    }
  }
  engine::Resources::Clear();
  engine::DataFolder::SetRoot(previous);
}

// Armour applies on every level: each level scene of the game holds the damage table.
TEST(LevelScenesTest, EveryLevelSceneHoldsTheDamageTable) {
  engine::PlayerPrefs::UseMemoryBackend();
  std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  engine::Resources::Clear();
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VANTOR_DATA_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Level", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++levels;
    Vantor::ResourceManager::lastLevelValueList.clear();
    engine::World world{engine::PlatformServices()};
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
    EXPECT_NE(Vantor::FindInScene<Vantor::DamageTable>(), nullptr);
  }
  EXPECT_GE(levels, 2);
  engine::Resources::Clear();
  engine::DataFolder::SetRoot(previous);
}

}  // namespace
