// Build platforms: formatting to whole cells (halves to even), the node grid laid from the scene (ground, obstacles,
// thin walls, 4 and 8 neighbours), and the crossing's course as towers block and free nodes: re-planning only
// near the blocked node, Mines blocking nothing, and the check that a build would leave a way across.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/NodeGenerator.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "support/ExpectVec.hpp"

using engine::GameObject;
using engine::Vec3;
using Vantor::NodeTD;
using Vantor::PlatformTD;

namespace {

using testsupport::ExpectVec;

// The grid is one unit wide, so distances in cells and in units are the same number throughout. A
// platform lays its node grid inside Init from what stands in the world at that moment, so
// obstacles have to be made before MakeCrossedPlatform is called.
struct PlatformTDTest : ::testing::Test {
  engine::World world{engine::PlatformServices()};
  Vantor::BuildManager* build = nullptr;

  void SetUp() override {
    build = world.CreateObject("BuildManager")->AddComponent<Vantor::BuildManager>();
    build->gridSize = 1;
    build->Init();
  }

  // A platform centred at the origin with its own unit box collider (top at y 0.5, the ground of its nodes).
  PlatformTD* MakePlatform(Vec3 scale, bool collider = true) {
    GameObject* object = world.CreateObject("Platform");
    object->transform().SetLocalScale(scale);
    if (collider) object->AddComponent<engine::BoxCollider>();
    return object->AddComponent<PlatformTD>();
  }
  // The layer decides what the box means to the grid: on the default layer it is an obstacle, on
  // the terrain layer it is not.
  GameObject* MakeBox(Vec3 position, Vec3 size, int layer) {
    GameObject* object = world.CreateObject("Box");
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider>(size);
    return object;
  }
  // A 5 x 5 platform crossed along its middle row, from (-5, 0.5, 0) to (5, 0.5, 0): start node 10, end node 14.
  PlatformTD* MakeCrossedPlatform(Vec3 scale = {5, 1, 5}) {
    PlatformTD* platform = MakePlatform(scale);
    auto* path = world.CreateObject("Path")->AddComponent<Vantor::PathTD>();
    for (Vec3 p : {Vec3(-5, 0.5f, 0), Vec3(0, 0.5f, 0), Vec3(5, 0.5f, 0)}) {
      GameObject* wp = world.CreateObject("WP");
      wp->transform().SetPosition(p);
      path->wpList.emplace_back(wp);
    }
    // The middle waypoint made in the loop just holds the place; the platform takes it over, and
    // its layer has to be set before the path's Init so that it is recognised.
    path->wpList[1] = platform->gameObject();
    platform->gameObject()->SetLayer(Vantor::Vantor::GetLayerPlatform());
    // The path goes first, because its Init adds the crossing and marks the platform walkable.
    // Without that the platform's Init would lay no nodes and there would be no course to plan.
    path->Init();
    platform->Init(1, true, {});
    return platform;
  }
  Vantor::UnitTower* MakeTower() { return world.CreateObject("Tower")->AddComponent<Vantor::UnitTower>(); }
  // This measures to the points of the course, not to the lines between them, and it needs a
  // platform with at least one crossing.
  static float NearestCoursePoint(const PlatformTD& platform, const Vec3& at) {
    float best = 1e9f;
    for (const Vec3& p : *platform.subPathList[0]->path) best = std::min(best, engine::Vector::Distance(p, at));
    return best;
  }
};

TEST_F(PlatformTDTest, FormatSnapsToWholeCellsWithHalvesToEven) {
  struct Case {
    Vec3 scale;
    float grid;
    Vec3 localScale;
    engine::Vec2 size;
  };
  // With cells of 1.5, 3.75 is 2.5 cells and rounds to 2 (scale 3), 4.4 is about 2.9 and rounds to
  // 3 (scale 4.5), and 5.25 is 3.5 and rounds to 4 (scale 6). 0.6 would round to 0 and is raised
  // to one cell. The height becomes 1 whatever it was.
  for (Case c : {Case{{3.75f, 1, 4.4f}, 1.5f, {3, 1, 4.5f}, {2, 3}}, Case{{0.6f, 2, 0.6f}, 1.5f, {1.5f, 1, 1.5f}, {1, 1}},
                 Case{{5.25f, 1, 3.75f}, 1.5f, {6, 1, 3}, {4, 2}}}) {
    PlatformTD* platform = MakePlatform(c.scale);
    // The tilt round x and z is removed by Init, and just the turn of 30 round y survives.
    platform->transform().SetEulerAngles({10, 30, 5});
    platform->Init(c.grid, true, {});
    ExpectVec(platform->transform().localScale(), c.localScale);
    EXPECT_EQ(platform->size, c.size);
    ExpectVec(platform->transform().eulerAngles(), {0, 30, 0});
    EXPECT_EQ(platform->gameObject()->layer(), Vantor::Vantor::GetLayerPlatform());
  }
}

TEST_F(PlatformTDTest, FormatUsesTheScaleOfEveryParent) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetLocalScale({2, 1, 3});
  PlatformTD* platform = MakePlatform({1.5f, 1, 1});
  // The local scale is kept when the parent is set, so the real size is 1.5 x 2 by 1 x 3, which is
  // 3 by 3 cells.
  platform->transform().SetParent(&parent->transform(), false);
  platform->Format(1);
  EXPECT_EQ(platform->size, engine::Vec2(3, 3));
}

TEST_F(PlatformTDTest, AZeroSizedPlatformIsLoggedAndLaidAsOneCell) {
  engine::LogCapture capture;
  PlatformTD* platform = MakeCrossedPlatform({0, 1, 0});
  EXPECT_TRUE(capture.Contains("has no size", engine::LogLevel::Error));
  EXPECT_EQ(platform->size, engine::Vec2(1, 1));
  ASSERT_EQ(platform->nodeGraph.size(), 1u);
  // With a single cell there is no other choice for the start of the crossing than node 0.
  EXPECT_EQ(platform->subPathList[0]->startN, 0);
}

TEST_F(PlatformTDTest, TheTowerListLeavesOutWhatThePlatformRefuses) {
  PlatformTD* platform = MakePlatform({1, 1, 1});
  platform->unavailableTowerIDList = {4, 2};
  platform->Init(1, true, {1, 2, 3, 4, 5});
  // The order of the given towers is kept; the refused list need not be sorted.
  EXPECT_EQ(platform->availableTowerIDList, (std::vector<int>{1, 3, 5}));
  EXPECT_TRUE(platform->nodeGraph.empty()) << "no path crosses it, so it lays no grid";
}

// Nodes are numbered row by row along x, then z: index = row x 5 + column. Node 7 is row 1, column
// 2, and so lies at x 0, z -1.
TEST_F(PlatformTDTest, NodesSitOnTheGroundAndLinkToFourOrEightNeighbours) {
  PlatformTD* platform = MakeCrossedPlatform();
  const std::vector<NodeTD>& g = platform->nodeGraph;
  ASSERT_EQ(g.size(), 25u);
  ExpectVec(g[0].pos, {-2, 0.5f, -2});
  ExpectVec(g[7].pos, {0, 0.5f, -1});
  EXPECT_EQ(g[12].neighbourNode, (std::vector<int>{7, 11, 13, 17}));
  EXPECT_EQ(g[12].neighbourCost, (std::vector<float>(4, 1.0f)));
  EXPECT_EQ(g[0].neighbourNode, (std::vector<int>{1, 5}));
  // The lists are compared in order, and that order need not be ascending: the last corner names
  // 23 before 19.
  EXPECT_EQ(g[24].neighbourNode, (std::vector<int>{23, 19}));
  // Node 4 ends the row before, at (2, -2), while node 5 starts the next at (-2, -1). Their
  // numbers are neighbours, but they lie more than 4 cells apart.
  EXPECT_EQ(g[5].neighbourNode, (std::vector<int>{0, 6, 10})) << "the wrap-round candidate 4 is too far away";

  NodeTD inner = g[12];
  // The flag has no effect on a grid that is already laid, so the grid is generated again for the
  // check.
  Vantor::NodeGenerator::instance->connectDiagonalNeighbour = true;
  std::vector<NodeTD> diagonal = Vantor::NodeGenerator::GenerateNode(*platform, 0);
  EXPECT_EQ(diagonal[12].neighbourNode, (std::vector<int>{6, 7, 8, 11, 13, 16, 17, 18}));
  // Costs stand at the same positions as the neighbours: entry 0 is node 6, a diagonal step of
  // about 1.414, and entry 1 is node 7, a straight step of 1.
  EXPECT_NEAR(diagonal[12].neighbourCost[0], std::sqrt(2.0f), 1e-5);
  EXPECT_FLOAT_EQ(diagonal[12].neighbourCost[1], 1);
  EXPECT_EQ(inner.neighbourNode.size(), 4u);
}

TEST_F(PlatformTDTest, ObstaclesBlockCellsThinWallsCutLinksAndTerrainDoesNeither) {
  // A wall on the default layer between cells 11 and 12 (0.5 from each centre, beyond 0.45 cells); a post on cell
  // 18; a terrain box round cell 6.
  MakeBox({-0.5f, 0.5f, 0}, {0.05f, 2, 0.5f}, 0);
  MakeBox({1, 0.5f, 1}, {0.2f, 2, 0.2f}, 0);
  MakeBox({-1, 0.5f, -1}, {0.5f, 0.5f, 0.5f}, Vantor::Vantor::GetLayerTerrain());
  PlatformTD* platform = MakeCrossedPlatform();
  const std::vector<NodeTD>& g = platform->nodeGraph;
  // The wall is too far from both centres to block either cell; it just removes the link, and from
  // both lists, since each node keeps its own.
  EXPECT_TRUE(g[11].walkable);
  EXPECT_TRUE(g[12].walkable);
  EXPECT_EQ(std::count(g[11].neighbourNode.begin(), g[11].neighbourNode.end(), 12), 0);
  EXPECT_EQ(std::count(g[12].neighbourNode.begin(), g[12].neighbourNode.end(), 11), 0);
  EXPECT_FALSE(g[18].walkable);
  // A blocked cell loses its own links and is also missing from its neighbours' lists, so a search
  // can neither leave nor enter it.
  EXPECT_TRUE(g[18].neighbourNode.empty());
  EXPECT_EQ(std::count(g[13].neighbourNode.begin(), g[13].neighbourNode.end(), 18), 0);
  EXPECT_TRUE(g[6].walkable) << "terrain does not block a cell";
}

TEST_F(PlatformTDTest, ACellWithNoGroundIsABlockedNodeHighAboveIt) {
  PlatformTD* platform = MakePlatform({2, 1, 1}, false);
  // Set by hand because no path crosses this platform; otherwise Init would leave the grid empty.
  platform->walkable = true;
  platform->Init(1, true, {});
  ASSERT_EQ(platform->nodeGraph.size(), 2u);
  EXPECT_FALSE(platform->nodeGraph[0].walkable);
  EXPECT_FLOAT_EQ(platform->nodeGraph[0].pos.y, 5000);
}

// Node 10 is row 2, column 0 and node 14 is column 4 of the same row. The course holds the five
// cell centres from x -2 to 2, not the waypoints at -5 and 5.
TEST_F(PlatformTDTest, TheFirstCourseRunsStraightAcross) {
  PlatformTD* platform = MakeCrossedPlatform();
  const Vantor::SubPath& crossing = *platform->subPathList[0];
  EXPECT_EQ(crossing.startN, 10);
  EXPECT_EQ(crossing.endN, 14);
  ASSERT_EQ(crossing.path->size(), 5u);
  ExpectVec(crossing.path->front(), {-2, 0.5f, 0});
  ExpectVec(crossing.path->back(), {2, 0.5f, 0});
}

TEST_F(PlatformTDTest, OnlyACourseWithin085CellsOfTheBlockedNodeIsPlannedAgain) {
  struct Case {
    Vec3 buildAt;
    bool replanned;
  };
  // On the course; a cell beside it (1 cell away, beyond 0.85); a far corner.
  for (Case c : {Case{{0, 0.5f, 0}, true}, Case{{0, 0.5f, 1}, false}, Case{{-2, 0.5f, -2}, false}}) {
    PlatformTD* platform = MakeCrossedPlatform();
    // The pointer is kept because a new plan gives a new list, so comparing pointers shows whether
    // a search ran, even if it found the same points.
    auto before = platform->subPathList[0]->path;
    int node = platform->BuildTower(c.buildAt, MakeTower(), true);
    ASSERT_GE(node, 0);
    EXPECT_FALSE(platform->nodeGraph[static_cast<size_t>(node)].walkable);
    EXPECT_EQ(platform->subPathList[0]->path != before, c.replanned) << c.buildAt.z;
    // This holds in all three cases: the new course goes round the middle cell, and the old one
    // was already at least a cell away from the other two.
    EXPECT_GT(NearestCoursePoint(*platform, platform->nodeGraph[static_cast<size_t>(node)].pos), 0.5f);
  }
}

TEST_F(PlatformTDTest, AMineBlocksNothingAndSearchesNothing) {
  PlatformTD* platform = MakeCrossedPlatform();
  auto before = platform->subPathList[0]->path;
  Vantor::UnitTower* mine = MakeTower();
  // The last argument says whether the tower blocks. With false there is no blocked node, and -1
  // takes the place of its index.
  EXPECT_EQ(platform->BuildTower({0, 0.5f, 0}, mine, false), -1);
  EXPECT_EQ(platform->subPathList[0]->path, before);
  EXPECT_TRUE(platform->nodeGraph[12].walkable);
  EXPECT_EQ(platform->_tower.get(), mine) << "the platform is occupied all the same";
}

TEST_F(PlatformTDTest, ASoldTowerFreesItsNodeAndTheNextSearchRoutesThroughIt) {
  PlatformTD* platform = MakeCrossedPlatform();
  GameObject* marker = world.CreateObject("Marker");
  platform->_towerImage = marker;
  int node = platform->BuildTower({0, 0.5f, 0}, MakeTower(), true);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(platform->_collider->enabled());
  auto detour = platform->subPathList[0]->path;
  // With four neighbours the shortest way round the middle cell takes four steps along and two
  // sideways, so seven nodes instead of five.
  EXPECT_GT(detour->size(), 5u);

  // The index that BuildTower returned has to be handed back, as it names the node to free.
  platform->UnbuildTower(node);
  EXPECT_TRUE(platform->nodeGraph[12].walkable);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(platform->_collider->enabled());
  EXPECT_EQ(platform->subPathList[0]->path, detour) << "the course stays until the next search";
  // Freeing a node does not start a search, so the shorter way is found just when one is asked
  // for.
  platform->subPathList[0]->SearchNewPath();
  EXPECT_EQ(platform->subPathList[0]->path->size(), 5u);
  EXPECT_LT(NearestCoursePoint(*platform, {0, 0.5f, 0}), 1e-3f);
}

TEST_F(PlatformTDTest, TheMarkerShowsEveryFrameWhileNoTowerStandsThere) {
  PlatformTD* platform = MakeCrossedPlatform();
  GameObject* marker = world.CreateObject("Marker");
  platform->_towerImage = marker;
  Vantor::UnitTower* tower = MakeTower();
  platform->BuildTower({0, 0.5f, 0}, tower, true);
  marker->SetActive(true);  // shown for a moment, as a build preview does
  world.Run(1);
  EXPECT_FALSE(marker->activeSelf());
  world.Destroy(tower->gameObject());
  // The tower is destroyed without UnbuildTower, so the platform has to notice its loss by itself.
  // Two frames leave time for the removal and for the platform's next look.
  world.Run(2);
  EXPECT_TRUE(marker->activeSelf()) << "a tower that no longer exists frees the marker";
}

TEST_F(PlatformTDTest, TheWayCheckTellsWhetherABlockedNodeClosesTheLastWay) {
  PlatformTD* wide = MakeCrossedPlatform();
  // In five rows one blocked middle cell can be walked round.
  EXPECT_TRUE(wide->LeavesAWayThrough(wide->NodeToBlock({0, 0.5f, 0})));
  EXPECT_FALSE(wide->LeavesAWayThrough(14)) << "the end node itself";

  // One row: any middle cell closes it.
  world.Destroy(wide->gameObject());
  // The wide platform has to be gone before the narrow one lays its grid at the same place.
  world.Run(1);
  PlatformTD* narrow = MakeCrossedPlatform({5, 1, 1});
  int node = narrow->NodeToBlock({0, 0.5f, 0});
  EXPECT_EQ(node, 2);
  EXPECT_FALSE(narrow->LeavesAWayThrough(node));
  // -1 is what a tower that blocks nothing gives, and blocking nothing leaves the way open.
  EXPECT_TRUE(narrow->LeavesAWayThrough(-1));
  // The height of the position makes no difference: y 0 finds the same node as y 0.5.
  EXPECT_EQ(narrow->NodeToBlock({0, 0, 0}), 2);

  // Blocking it anyway leaves the crossing with its old course rather than none.
  engine::LogCapture capture;
  auto before = narrow->subPathList[0]->path;
  // BuildTower does not refuse a build that closes the way, so a caller that wants to prevent it
  // has to ask LeavesAWayThrough first.
  narrow->BuildTower({0, 0.5f, 0}, MakeTower(), true);
  EXPECT_EQ(narrow->subPathList[0]->path, before);
  EXPECT_TRUE(capture.Contains("keeps its previous course", engine::LogLevel::Warning));
}

}  // namespace
