// Path finder: the nearest-node query, mean smoothing, the open array's slot reuse and tie rule, the per-frame
// budget (up to 1001 nodes chosen a slice) and the queue of requests made while a search runs. Grids are laid by
// hand here, so each case shows its rule without physics; PlatformTDTest covers grids laid from the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PlatformTD.hpp"
#include "support/ExpectVec.hpp"

using engine::Vec3;
using Vantor::NodeTD;
using Vantor::PathFinder;
using Vantor::PlatformTD;

namespace {

using testsupport::ExpectVec;

struct PathFinderTest : ::testing::Test {
  engine::World world{engine::PlatformServices()};
  PathFinder* finder = nullptr;

  void SetUp() override {
    finder = world.CreateObject("PathFinder")->AddComponent<PathFinder>();
    finder->Register();
    finder->pathSmoothing = Vantor::_PathSmoothing::Off;
  }

  PlatformTD* MakePlatform(std::vector<NodeTD> graph) {
    auto* platform = world.CreateObject("Platform")->AddComponent<PlatformTD>();
    platform->walkable = true;
    platform->nodeGraph = std::move(graph);
    return platform;
  }

  // A corridor of `count` nodes one unit apart along x, each linked to the next and the previous.
  static std::vector<NodeTD> Corridor(int count) {
    std::vector<NodeTD> graph;
    for (int i = 0; i < count; ++i) graph.emplace_back(Vec3(static_cast<float>(i), 0, 0), i);
    for (int i = 0; i < count; ++i) {
      std::vector<int> nodes;
      if (i + 1 < count) nodes.push_back(i + 1);
      if (i > 0) nodes.push_back(i - 1);
      graph[static_cast<size_t>(i)].SetNeighbour(nodes, std::vector<float>(nodes.size(), 1.0f));
    }
    return graph;
  }

  // Asks for a course and records it in `out`; `delivered` turns true when it comes.
  static PathFinder::SetPathCallbackTD Into(std::vector<Vec3>& out, bool& delivered) {
    delivered = false;
    return [&out, &delivered](std::vector<Vec3> points) {
      out = std::move(points);
      delivered = true;
    };
  }
};

TEST_F(PathFinderTest, TheNearestNodeOfAModeWinsTiesByGridOrder) {
  std::vector<NodeTD> graph = Corridor(4);
  graph[1].walkable = false;
  graph[2].walkable = false;
  struct Case {
    Vec3 point;
    int mode;
    int expected;
  };
  for (Case c : {Case{{1, 0, 0}, 0, 1}, Case{{1, 0, 0}, 1, 0}, Case{{3, 0, 0}, 2, 2}, Case{{1.5f, 0, 0}, 2, 1},
                 Case{{1, 0, 0}, 5, -1}, Case{{1, 0, 0}, -1, -1}})
    EXPECT_EQ(PathFinder::GetNearestNode(c.point, graph, c.mode), c.expected) << "mode " << c.mode;
  EXPECT_EQ(PathFinder::GetNearestNode({0, 0, 0}, {}, 1), -1);
}

TEST_F(PathFinderTest, MeanSmoothingAveragesEachPointWithItsSmoothedPredecessor) {
  std::vector<Vec3> p{{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {6, 0, 3}};
  PathFinder::MeanSmoothPath(p);
  ASSERT_EQ(p.size(), 4u);
  ExpectVec(p[0], {0, 0, 0});
  ExpectVec(p[1], {2, 0, 1});
  ExpectVec(p[2], {3.6667f, 0, 2.3333f});
  ExpectVec(p[3], {6, 0, 3});
  std::vector<Vec3> two{{0, 0, 0}, {5, 0, 5}};
  PathFinder::MeanSmoothPath(two);
  ExpectVec(two[1], {5, 0, 5});
  std::vector<Vec3> inverted = PathFinder::InvertArray(p);
  ExpectVec(inverted.front(), {6, 0, 3});
}

TEST_F(PathFinderTest, FoundCoursesAreSmoothedOnlyWhenSmoothingIsOn) {
  // An L: 0 -> 1 -> 2 along x, then up z to 3.
  std::vector<NodeTD> graph{NodeTD({0, 0, 0}, 0), NodeTD({1, 0, 0}, 1), NodeTD({1, 0, 1}, 2)};
  graph[0].SetNeighbour({1}, {1});
  graph[1].SetNeighbour({0, 2}, {1, 1});
  graph[2].SetNeighbour({1}, {1});
  PlatformTD* platform = MakePlatform(graph);
  for (auto smoothing : {Vantor::_PathSmoothing::Off, Vantor::_PathSmoothing::On}) {
    finder->pathSmoothing = smoothing;
    std::vector<Vec3> course;
    bool delivered;
    PathFinder::GetPath(0, 2, *platform, Into(course, delivered));
    ASSERT_TRUE(delivered);
    ASSERT_EQ(course.size(), 3u);
    ExpectVec(course[1], smoothing == Vantor::_PathSmoothing::On ? Vec3(2.0f / 3, 0, 1.0f / 3) : Vec3(1, 0, 0));
  }
}

TEST_F(PathFinderTest, AFreedSlotIsReusedFirstAndTheLowerSlotWinsATie) {
  // S, A, B and C lie on a circle round the end's foot, so all have the same estimate: only g and slots decide.
  // S opens A (slot 0) and B (slot 1). A is taken, freeing slot 0; A opens C into slot 0. C and B tie, and C wins
  // from the lower slot, so the course runs S, A, C, E. Without reuse C would sit in slot 2 and B would win.
  enum { S, A, B, C, E };
  std::vector<NodeTD> graph{NodeTD({1, 0, 0}, S), NodeTD({0, 0, 1}, A), NodeTD({-1, 0, 0}, B),
                            NodeTD({0, 0, -1}, C), NodeTD({0, 100, 0}, E)};
  graph[S].SetNeighbour({A, B}, {1, 2});
  graph[A].SetNeighbour({C}, {1});
  graph[B].SetNeighbour({E}, {1});
  graph[C].SetNeighbour({E}, {1});
  PlatformTD* platform = MakePlatform(graph);
  std::vector<Vec3> course;
  bool delivered;
  PathFinder::GetPath(S, E, *platform, Into(course, delivered));
  ASSERT_TRUE(delivered);
  ASSERT_EQ(course.size(), 4u);
  ExpectVec(course[1], graph[A].pos);
  ExpectVec(course[2], graph[C].pos);

  for (const NodeTD& node : platform->nodeGraph) {
    EXPECT_EQ(node.listState, Vantor::_ListStateTD::Unassigned) << "the grid is reset after a search";
    EXPECT_EQ(node.parent, -1);
  }
}

TEST_F(PathFinderTest, AStartThatIsTheEndGivesOnePointAndABlockedEndGivesNone) {
  PlatformTD* platform = MakePlatform(Corridor(5));
  std::vector<Vec3> course;
  bool delivered;
  PathFinder::GetPath(2, 2, *platform, Into(course, delivered));
  ASSERT_TRUE(delivered);
  ASSERT_EQ(course.size(), 1u);
  ExpectVec(course[0], {2, 0, 0});

  platform->nodeGraph[4].walkable = false;
  PathFinder::GetPath(0, 4, *platform, Into(course, delivered));
  EXPECT_TRUE(delivered);
  EXPECT_TRUE(course.empty());
  PathFinder::GetPath(0, 9, *platform, Into(course, delivered));
  EXPECT_TRUE(delivered) << "a node the grid lacks gets an empty course, not a crash";
  EXPECT_TRUE(course.empty());
}

TEST_F(PathFinderTest, TheBudgetLetsEachSliceChooseUpTo1001Nodes) {
  // Along the corridor from node 0, node k is the k-th node chosen. A slice stops after its 1001st choice, which
  // is looked at first in the next frame.
  struct Case {
    int end;
    int frames;  // frames after the request until the course comes
  };
  for (Case c : {Case{1000, 0}, Case{1001, 1}, Case{2001, 1}, Case{2002, 2}}) {
    PlatformTD* platform = MakePlatform(Corridor(2100));
    std::vector<Vec3> course;
    bool delivered;
    PathFinder::GetPath(0, c.end, *platform, Into(course, delivered));
    int frames = 0;
    while (!delivered && frames < 5) {
      world.Run(1);
      ++frames;
    }
    ASSERT_TRUE(delivered) << "end " << c.end;
    EXPECT_EQ(frames, c.frames) << "end " << c.end;
    EXPECT_EQ(course.size(), static_cast<size_t>(c.end + 1));
    EXPECT_FALSE(finder->searching);
  }
}

TEST_F(PathFinderTest, ARequestDuringASearchWaitsAndStartsTheFrameAfterItEnds) {
  PlatformTD* platform = MakePlatform(Corridor(1500));
  std::vector<Vec3> longCourse, shortCourse;
  bool longDone, shortDone;
  PathFinder::GetPath(0, 1400, *platform, Into(longCourse, longDone));
  PathFinder::GetPath(0, 3, *platform, Into(shortCourse, shortDone));
  EXPECT_FALSE(longDone);
  EXPECT_FALSE(shortDone);
  EXPECT_EQ(finder->searchQueueList.size(), 1u);

  world.Run(1);
  EXPECT_TRUE(longDone);
  EXPECT_FALSE(shortDone) << "the queue is looked at before the running search's slice";
  world.Run(1);
  EXPECT_TRUE(shortDone);
  EXPECT_EQ(shortCourse.size(), 4u);

  // After a search that ended within its request, the next request runs at once.
  PathFinder::GetPath(0, 5, *platform, Into(shortCourse, shortDone));
  EXPECT_TRUE(shortDone);
}

TEST_F(PathFinderTest, ASearchAskedForByACallbackWaitsForTheNextFrame) {
  PlatformTD* platform = MakePlatform(Corridor(10));
  std::vector<Vec3> second;
  bool secondDone = false;
  PathFinder::GetPath(0, 9, *platform, [&](std::vector<Vec3>) {
    PathFinder::GetPath(9, 0, *platform, Into(second, secondDone));
  });
  EXPECT_FALSE(secondDone);
  world.Run(1);
  ASSERT_TRUE(secondDone);
  ExpectVec(second.front(), {9, 0, 0});
}

TEST_F(PathFinderTest, ASearchWhosePlatformIsDestroyedEndsWithoutACallback) {
  PlatformTD* platform = MakePlatform(Corridor(3000));
  bool called = false;
  PathFinder::GetPath(0, 2999, *platform, [&](std::vector<Vec3>) { called = true; });
  world.Destroy(platform->gameObject());
  world.Run(3);
  EXPECT_FALSE(called);
  EXPECT_FALSE(finder->searching);
}

TEST(PathFinderMadeOnNeed, AFinderIsMadeWhenTheLevelHasNone) {
  engine::World world{engine::PlatformServices()};
  auto* platform = world.CreateObject("Platform")->AddComponent<PlatformTD>();
  platform->nodeGraph.emplace_back(Vec3(0, 0, 0), 0);
  bool delivered = false;
  PathFinder::GetPath(0, 0, *platform, [&](std::vector<Vec3>) { delivered = true; });
  EXPECT_TRUE(delivered);
  ASSERT_TRUE(PathFinder::instance);
  EXPECT_EQ(PathFinder::instance->gameObject()->name(), "PathFinder");
}

}  // namespace
