// Building on Level02's maze platform through the player command layer: a tower on a chosen cell blocks that
// cell, the crossing is planned round it and the attackers walk the new course; a build that would close the last
// way across is refused and changes nothing. The real data folder, stepped in fixed frames with a seeded generator.
#include <gtest/gtest.h>

#include "support/OpenLevelsData.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/OpenLevelTest.hpp"
#include "game/towers/UnitTower.hpp"
#include "support/HeadlessWorld.hpp"

namespace {

using engine::Vec3;
using Vantor::BuildManager;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;
using Vantor::UnitTower;

using testsupport::kFrame;
// Level02's tower list is the table's first tower of each line, then the four others; its one platform is the maze.
constexpr int kForest = 0, kMine = 6, kBlock = 7;
constexpr int kMaze = 0;
// Its 4 x 4 grid: the crossing runs from node 4 (west side) to node 7 (east side); the rock blocks node 5.
constexpr int kStart = 4, kEnd = 7, kRock = 5;

class MazeBuildTest : public towers_test::OpenLevelTest {
 protected:
  void SetUp() override {
    MakeWorld();
    LoadLevel("Level02");
    if (HasFatalFailure()) return;
    platform_ = Vantor::FindInScene<Vantor::PlatformTD>();
    ASSERT_NE(platform_, nullptr);
    ASSERT_EQ(platform_->nodeGraph.size(), 16u);
    ASSERT_EQ(platform_->subPathList.size(), 1u);
    ASSERT_EQ(Crossing().startN, kStart);
    ASSERT_EQ(Crossing().endN, kEnd);
    ASSERT_FALSE(platform_->nodeGraph[kRock].walkable);
  }

  const Vantor::SubPath& Crossing() const { return *platform_->subPathList[0]; }
  const Vantor::NodeTD& Node(int cell) const { return platform_->nodeGraph[static_cast<size_t>(cell)]; }
  static float Nearest(const std::vector<Vec3>& points, const Vec3& at) {
    float best = 1e9f;
    for (const Vec3& p : points) best = std::min(best, engine::Vector::Distance(p, at));
    return best;
  }

  Vantor::PlatformTD* platform_ = nullptr;
};

TEST_F(MazeBuildTest, ATowerBuiltAheadOfACrossingAttackerSendsItAndTheNextOnesRoundIt) {
  // Wait for an attacker that has just stepped onto the planned course. (Block towers: every attacker lives on.)
  auto crossing = [this](Vantor::UnitCreep* creep) {
    return !creep->destroyed && creep->waypointID == Crossing().wpIDPlatform;
  };
  engine::Ref<Vantor::UnitCreep> first;
  for (int frame = 0; frame < 60 * 20 && !first; ++frame) {
    Frames(1);
    for (Vantor::UnitCreep* creep : Vantor::FindAllInScene<Vantor::UnitCreep>())
      if (crossing(creep) && creep->subWaypointID == 1) first = creep;
  }
  ASSERT_TRUE(first);
  // Its own course across is the crossing's, and it walks over each of its points.
  const std::vector<Vec3> before = *Crossing().path;
  EXPECT_EQ(*first->subPath, before);

  // A tower on the cell in the middle of the course, ahead of it.
  const int cell = platform_->NodeToBlock(before[before.size() / 2]);
  const Vec3 blocked = Node(cell).pos;
  ASSERT_EQ(Do(PlayerCommand::BuildOnCell(kBlock, kMaze, cell)), "");
  EXPECT_EQ(Kura(), 150 - 10);
  UnitTower* tower = PlayerCommands::FindTower(1);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->transform().position(), blocked);
  EXPECT_EQ(tower->occupiedNode, cell);
  EXPECT_FALSE(Node(cell).walkable);
  EXPECT_GT(Nearest(*Crossing().path, blocked), 0.5f) << "the crossing is planned round the tower";

  // The attacker on the platform re-plans from where it stands and walks round the tower; the ones after it walk
  // the crossing's new course, point by point.
  std::vector<Vec3> firstWalked, laterWalked;
  int crossedLater = 0;
  for (int frame = 0; frame < 60 * 40 && crossedLater < 3; ++frame) {
    Frames(1);
    crossedLater = 0;
    for (Vantor::UnitCreep* creep : Vantor::FindAllInScene<Vantor::UnitCreep>()) {
      if (creep->destroyed) continue;
      const Vec3 on = creep->transform().position() - creep->pathDynamicOffset;
      if (creep == first.get()) {
        if (crossing(creep)) firstWalked.push_back(on);
      } else if (crossing(creep) && *creep->subPath == *Crossing().path) {
        laterWalked.push_back(on);
      } else if (creep->waypointID > Crossing().wpIDPlatform) {
        ++crossedLater;
      }
    }
  }
  ASSERT_FALSE(firstWalked.empty());
  EXPECT_NE(*first->subPath, before);
  EXPECT_GT(Nearest(firstWalked, blocked), 0.75f) << "it does not walk over the tower's cell";
  EXPECT_GT(first->waypointID, Crossing().wpIDPlatform) << "it got across";
  ASSERT_GE(crossedLater, 3);
  for (const Vec3& point : *Crossing().path) EXPECT_LT(Nearest(laterWalked, point), 0.01f);
  EXPECT_GT(Nearest(laterWalked, blocked), 0.75f);

  // Sold, the cell is free again; the course stays as it is until the next search.
  const std::vector<Vec3> after = *Crossing().path;
  ASSERT_EQ(Do(PlayerCommand::Sell(1)), "");
  Frames(60);
  EXPECT_TRUE(Node(cell).walkable);
  EXPECT_EQ(*Crossing().path, after);
  EXPECT_EQ(BuildManager::CheckBuildPlatform(kMaze).status, Vantor::_TileStatus::Available);
}

TEST_F(MazeBuildTest, RefusedMazeBuildsAnswerTheirMessageAndChangeNothing) {
  // Towers already standing (cells blocked by hand) leave one corridor: 4, 8, 9, 10, 11, 7.
  for (int cell : {0, 1, 2, 3, 6, 12, 13, 14, 15}) platform_->nodeGraph[static_cast<size_t>(cell)].walkable = false;
  struct Case {
    const char* what;
    PlayerCommand command;
    Languages::Language language;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"the rock's cell", PlayerCommand::BuildOnCell(kForest, kMaze, kRock), Languages::Language::English,
       "Invalid build position"},
      {"a cell the grid does not have", PlayerCommand::BuildOnCell(kForest, kMaze, 16), Languages::Language::English,
       "Invalid build position"},
      {"the corridor", PlayerCommand::BuildOnCell(kForest, kMaze, 9), Languages::Language::English,
       "Cannot build here: it would close the attackers' last way through"},
      {"the corridor, in Maori", PlayerCommand::BuildOnCell(kBlock, kMaze, 10), Languages::Language::Maori,
       "Kāore e taea te hanga i konei: ka katia te ara whakamutunga o ngā hoariri"},
      {"the platform's own spot, nearest the corridor", PlayerCommand::BuildAt(kForest, kMaze),
       Languages::Language::English, "Cannot build here: it would close the attackers' last way through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefUtil::SetLanguage(c.language);
    EXPECT_EQ(Do(c.command), c.message);
    EXPECT_EQ(Kura(), 150);
    EXPECT_EQ(BuildManager::GetTowerCount(), 0);
    EXPECT_EQ(BuildManager::CheckBuildPlatform(kMaze).status, Vantor::_TileStatus::Available);
    for (int cell : {4, 8, 9, 10, 11, 7}) EXPECT_TRUE(Node(cell).walkable) << cell;
  }
  PlayerPrefUtil::SetLanguage(Languages::Language::English);

  // A mine blocks no cell, so it may stand on the corridor.
  EXPECT_EQ(Do(PlayerCommand::BuildOnCell(kMine, kMaze, 9)), "");
  EXPECT_TRUE(Node(9).walkable);
}

}  // namespace
