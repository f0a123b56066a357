// Paths: sections and their distances, the closest-point and closest-node queries in the ground plane, walking a
// path in either direction, and the manager's choice among attacker paths (ties keep the earlier path).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/PlatformTD.hpp"
#include "support/ExpectVec.hpp"

using engine::GameObject;
using engine::Vec3;
using Vantor::Path_Manager;
using Vantor::PathTD;

namespace {

// Every path here is built by MakePath, which fills the waypoint list and then calls Init, since
// Init builds the sections from that list. A test that later removes a waypoint, sets the loop or
// turns a waypoint into a platform has to call Init again before the sections show it; merely
// moving a waypoint needs no new Init.
struct PathTest : ::testing::Test {
  engine::World world{engine::PlatformServices()};

  // The order of `points` is the walking order, and the waypoints are named after the path with a
  // running number, so "Path" gives "Path/WP0", "Path/WP1" and so on. An empty list is allowed and
  // gives an initialised path without waypoints.
  PathTD* MakePath(const char* name, std::initializer_list<Vec3> points) {
    GameObject* object = world.CreateObject(name);
    auto* path = object->AddComponent<PathTD>();
    int i = 0;
    for (const Vec3& p : points) {
      GameObject* wp = world.CreateObject(std::string(name) + "/WP" + std::to_string(i++));
      wp->transform().SetPosition(p);
      path->wpList.emplace_back(wp);
    }
    path->Init();
    return path;
  }
};

// Paths are exact to a ten-thousandth of a unit.
void ExpectVec(const Vec3& actual, const Vec3& expected) { testsupport::ExpectVec(actual, expected, 1e-4f); }

// The distance for a wpID includes the leg that leads to that waypoint. For 1 that is the leg from
// waypoint 0 (10) plus the leg to waypoint 2 (10), so 20; for 2 just the last leg, 10.
TEST_F(PathTest, DistanceFromASectionToTheEnd) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  struct Case {
    int wpID;
    float distance;
  };
  // With three waypoints the highest index is 2, so 3 and 7 lie past the end and answer 0 instead
  // of reading outside the list.
  for (Case c : {Case{1, 20}, Case{2, 10}, Case{3, 0}, Case{7, 0}})
    EXPECT_FLOAT_EQ(path->GetPathDistance(c.wpID), c.distance) << "wpID " << c.wpID;

  PathTD* empty = MakePath("Empty", {});
  EXPECT_EQ(empty->GetPathDistance(1), 0);
  PathTD* single = MakePath("Single", {{4, 0, 4}});
  EXPECT_EQ(single->GetPathDistance(1), 0) << "a lone spawn point has nothing to walk";
}

TEST_F(PathTest, ClosestPointLiesInTheGroundPlaneOnTheNearestSegment) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  Vec3 direction;
  // The height 3 is ignored. On the ground the first segment is 4 away and the second 5, so the
  // first wins, and `direction` receives its whole vector, end minus start, not a unit vector.
  ExpectVec(path->GetClosestPointOnPath({5, 3, 4}, direction), {5, 0, 0});
  ExpectVec(direction, {10, 0, 0});
  // The second segment is 2 away at (10, 0, 8), while the nearest point of the first is its end at
  // (10, 0, 0), more than 8 away.
  ExpectVec(path->GetClosestPointOnPath({12, 0, 8}, direction), {10, 0, 8});
  ExpectVec(direction, {0, 0, 10});

  // The projection is clamped to the segment: x 15 falls back to the end at 10, and x -4 in the
  // next check to the start at 0.
  ExpectVec(PathTD::GetClosestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {15, 0, 2}), {10, 0, 0});
  ExpectVec(PathTD::GetClosestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {-4, 5, -1}), {0, 0, 0});
  // Both ends share x and z, so the ground length to divide by is zero. The answer is NaN, which a
  // caller has to expect, and which needs isnan because NaN is not equal even to itself.
  EXPECT_TRUE(std::isnan(PathTD::GetClosestPointOnLineSegment({1, 0, 1}, {1, 7, 1}, {0, 0, 0}).x))
      << "a segment without ground length has no closest point";
}

// The upright segment stands first on purpose. Its distance is NaN, and were that taken as the
// starting best, no later distance would compare as smaller and the real segment would lose.
TEST_F(PathTest, ASegmentWithoutGroundLengthNeverWins) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {0, 5, 0}, {10, 0, 0}});
  Vec3 direction;
  ExpectVec(path->GetClosestPointOnPath({3, 0, 1}, direction), {3, 0, 0});
  // The direction keeps the height difference of -5 although the closest point itself is given at
  // height 0.
  ExpectVec(direction, {10, -5, 0});
}

TEST_F(PathTest, FewerThanTwoWaypointsAnswerThePathsOwnPosition) {
  PathTD* path = MakePath("Path", {{4, 0, 4}});
  path->transform().SetPosition({1, 2, 3});
  // Filled with nines so that the test can tell a direction reset to zero from one left untouched.
  Vec3 direction{9, 9, 9};
  ExpectVec(path->GetClosestPointOnPath({5, 0, 5}, direction), {1, 2, 3});
  ExpectVec(direction, {0, 0, 0});
}

TEST_F(PathTest, InitDropsMissingWaypointsAndCapsTheLoopPoint) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {20, 0, 0}, {25, 0, 0}});
  world.Destroy(path->wpList[2].get());
  // A frame passes so that the destroyed waypoint is really gone when Init goes through the list.
  world.Run(1);
  path->loop = true;
  path->loopPoint = 7;
  path->Init();
  ASSERT_EQ(path->GetPathWPCount(), 5);
  EXPECT_EQ(path->wpSectionList.size(), 5u);
  ExpectVec(path->GetWaypointPosition(2), {15, 0, 0});
  // Five waypoints remain, so the highest valid index is 4 and the loop point 7 is lowered to it.
  EXPECT_EQ(path->GetLoopPoint(), 4);
  // The legs are now 5, 10, 5 and 5, which makes 25.
  EXPECT_FLOAT_EQ(path->GetPathDistance(1), 25) << "the gap is closed: 5 to 15 is one step";
  // Sections and waypoints share their indexes, so a dropped waypoint has to shift both lists
  // alike. An index kept from before Init may name another waypoint afterwards.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(path->wpSectionList[i].waypointT.get(), path->wpList[i].get());
}

TEST_F(PathTest, APlainSectionIsANewOnePointListEachTime) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}});
  auto first = path->GetWPSectionPath(1);
  auto second = path->GetWPSectionPath(1);
  // The pointers are compared, not the points: two calls for a plain waypoint share no list.
  EXPECT_NE(first.get(), second.get());
  ASSERT_EQ(first->size(), 1u);
  ExpectVec(first->front(), {10, 0, 0});
  path->wpList[1]->transform().SetPosition({12, 0, 0});
  ExpectVec(path->GetWPSectionPath(1)->front(), {12, 0, 0});  // the waypoint's current position
  // An index past the end gives an empty list, not a null pointer, so the result can be read
  // without a check.
  EXPECT_TRUE(path->GetWPSectionPath(5)->empty());
}

TEST_F(PathTest, ClosestNodeIsOneStepBeyondTheNearestInteriorWaypoint) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  int index = -1;
  // Waypoint 1 at x 10 is nearest to x 11. Walking forward the answer is the next one, index 2;
  // walking back, in the check below, it is the one before, index 0.
  ExpectVec(path->GetClosestNodeOnPath({11, 0, 1}, true, index), {20, 0, 0});
  EXPECT_EQ(index, 2);
  ExpectVec(path->GetClosestNodeOnPath({11, 0, 1}, false, index), {0, 0, 0});
  EXPECT_EQ(index, 0);
  // The last waypoint is never a candidate: the interior one before it wins and points at it.
  ExpectVec(path->GetClosestNodeOnPath({31, 0, 0}, true, index), {30, 0, 0});
  EXPECT_EQ(index, 3);
  // Waypoint 0 is the exception to the extra step: when it is nearest, it is the answer itself,
  // even walking forward.
  ExpectVec(path->GetClosestNodeOnPath({-5, 0, 0}, true, index), {0, 0, 0});
  EXPECT_EQ(index, 0);
}

TEST_F(PathTest, PathInDirectionWalksUntilTheIndexLeavesTheList) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  // The starting waypoint is part of the result, so from index 1 of three there are two points in
  // either direction.
  std::vector<Vec3> forward = path->GetPathInDirection(1, true);
  ASSERT_EQ(forward.size(), 2u);
  ExpectVec(forward[1], {20, 0, 0});
  std::vector<Vec3> back = path->GetPathInDirection(1, false);
  ASSERT_EQ(back.size(), 2u);
  ExpectVec(back[1], {0, 0, 0});
  EXPECT_TRUE(path->GetPathInDirection(3, true).empty());
}

// Nothing here creates a manager by hand. The manager tests below rely on this, taking
// Path_Manager::Instance straight after making their paths.
TEST_F(PathTest, APathMakesSureTheSceneHasOneManager) {
  MakePath("A", {{0, 0, 0}});
  MakePath("B", {{0, 0, 0}});
  EXPECT_EQ(world.FindObjectsOfType<Path_Manager>().size(), 1u);
  EXPECT_TRUE(Path_Manager::Instance);
}

TEST_F(PathTest, TheManagerSkipsDefenderPathsAndTiesKeepTheEarlierPath) {
  PathTD* north = MakePath("North", {{0, 0, 5}, {10, 0, 5}});
  PathTD* south = MakePath("South", {{0, 0, -5}, {10, 0, -5}});
  PathTD* tower = MakePath("TowerPathObject", {{0, 0, 0}, {10, 0, 0}});
  Path_Manager* manager = Path_Manager::Instance.get();
  // The list is gathered again because it has to cover the paths that were just made.
  manager->EnemyPaths = manager->FindEnemyPaths();
  ASSERT_EQ(manager->EnemyPaths.size(), 2u);
  EXPECT_EQ(manager->EnemyPaths[0].get(), north);
  (void)tower;

  Vec3 direction;
  // North and South are both 5 away. The path left out runs right through this point, so it would
  // win at distance 0 if it were still considered.
  ExpectVec(manager->GetClosestPointOnPath({3, 0, 0}, direction), {3, 0, 5});
  EXPECT_EQ(manager->GetClosestPath({3, 0, 0}), north) << "equal distance: the earlier path";
  EXPECT_EQ(manager->GetClosestPath({3, 0, -4}), south);
  ExpectVec(manager->GetClosestPointOnPath({3, 0, -4}, direction), {3, 0, -5});

  // Three waypoints are needed here, because the last one is no candidate for the closest node.
  // The middle ones tie at distance 1, and one step forward leaves just the final waypoint in the
  // list.
  PathTD* west = MakePath("West", {{0, 0, 1}, {5, 0, 1}, {9, 0, 1}});
  PathTD* east = MakePath("East", {{0, 0, -1}, {5, 0, -1}, {9, 0, -1}});
  manager->EnemyPaths = {west, east};
  std::vector<Vec3> points = manager->GetClosestEnemyPath({5, 0, 0}, true);
  ASSERT_EQ(points.size(), 1u);
  ExpectVec(points[0], {9, 0, 1});
  // The order is swapped to show that the place in EnemyPaths settles a tie, not the order of
  // creation.
  manager->EnemyPaths = {east, west};
  ExpectVec(manager->GetClosestEnemyPath({5, 0, 0}, true).at(0), {9, 0, -1});
}

TEST_F(PathTest, WithoutAttackerPathsTheManagerAnswersNothing) {
  MakePath("TowerPathObject", {{0, 0, 0}, {1, 0, 0}});
  Path_Manager* manager = Path_Manager::Instance.get();
  manager->EnemyPaths = manager->FindEnemyPaths();
  Vec3 direction{1, 1, 1};
  // The origin could also be a real closest point, so this answer alone does not tell that there
  // are no paths; the null from GetClosestPath does.
  ExpectVec(manager->GetClosestPointOnPath({3, 0, 0}, direction), {0, 0, 0});
  ExpectVec(direction, {0, 0, 0});
  EXPECT_EQ(manager->GetClosestPath({3, 0, 0}), nullptr);
  EXPECT_TRUE(manager->GetClosestEnemyPath({3, 0, 0}, true).empty());
}

TEST_F(PathTest, ThePathLineJoinsTheMarkersInWalkingOrder) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  path->createPathLine = true;
  // The line is built while the world runs, so the flag has to be set before this frame.
  world.Run(1);
  engine::Transform* line = path->transform().Find("PathLine");
  ASSERT_NE(line, nullptr);
  std::vector<engine::LineRenderer*> pieces = line->gameObject()->GetComponentsInChildren<engine::LineRenderer>();
  // Three markers are joined by two pieces, with piece i running from marker i to marker i + 1.
  ASSERT_EQ(pieces.size(), 2u);
  ExpectVec(pieces[0]->GetPosition(0), {0, 0, 0});
  ExpectVec(pieces[1]->GetPosition(1), {10, 0, 10});
}

// A walkable platform under the middle waypoint; its crossing's course is whatever the test sets.
struct PlatformPathTest : PathTest {
  // The waypoint object itself becomes the platform, so the path's list stays as it is. The path
  // took it for a plain point in its first Init, so the caller has to run Init again.
  Vantor::PlatformTD* PutPlatformUnder(GameObject& waypoint) {
    waypoint.SetLayer(Vantor::Vantor::GetLayerPlatform());
    return waypoint.AddComponent<Vantor::PlatformTD>();
  }
};

TEST_F(PlatformPathTest, APlatformWaypointBecomesACrossingWhoseLiveCourseCountsInTheDistance) {
  PathTD* path = MakePath("Path", {{0, 0, 0}, {12, 0, 2}, {14, 0, 10}});
  Vantor::PlatformTD* platform = PutPlatformUnder(*path->wpList[1]);
  path->Init();
  ASSERT_EQ(path->wpSectionList.size(), 3u);
  EXPECT_TRUE(path->wpSectionList[1].isPlatform);
  EXPECT_FALSE(path->IsLinearPath());
  ASSERT_EQ(platform->subPathList.size(), 1u);
  // The test never sets this flag: the path's Init marks the platform as walkable when it adds the
  // crossing.
  EXPECT_TRUE(platform->walkable);
  Vantor::SubPath& crossing = *platform->subPathList[0];
  EXPECT_EQ(crossing.parentPath.get(), path);
  EXPECT_EQ(crossing.wpIDPlatform, 1);
  EXPECT_EQ(crossing.connectStart.get(), path->wpList[0].get());
  EXPECT_EQ(crossing.connectEnd.get(), path->wpList[2].get());

  crossing.SetPath({{10, 0, 0}, {10, 0, 4}, {14, 0, 4}});
  EXPECT_EQ(path->GetWPSectionPath(1), path->GetWPSectionPath(1)) << "the live course, not a copy";
  EXPECT_EQ(path->GetWPSectionPath(1), crossing.path);
  // 10 to the course's start, 4 + 4 across it, then 6 up to the last waypoint.
  EXPECT_FLOAT_EQ(path->GetPathDistance(1), 24);
  crossing.SetPath({{12, 0, 0}, {14, 0, 4}});
  EXPECT_EQ(path->GetWPSectionPath(1), crossing.path) << "a new course replaces the list";
  EXPECT_EQ(path->GetWPSectionPath(1)->size(), 2u);
}

TEST_F(PlatformPathTest, APlatformAtTheEndOfThePathHasNoNeighbourAndStaysAPoint) {
  // Capturing starts before the second Init, which is the call that logs the warning.
  engine::LogCapture capture;
  PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}});
  // Waypoint 1 is the last one, so a crossing would have no waypoint to lead to. The section stays
  // a plain point and the distance is the simple 10 between the two.
  Vantor::PlatformTD* platform = PutPlatformUnder(*path->wpList[1]);
  path->Init();
  EXPECT_FALSE(path->wpSectionList[1].isPlatform);
  EXPECT_TRUE(path->IsLinearPath());
  EXPECT_TRUE(platform->subPathList.empty());
  EXPECT_TRUE(capture.Contains("no waypoint on one side", engine::LogLevel::Warning));
  EXPECT_FLOAT_EQ(path->GetPathDistance(1), 10);
}

TEST(PathSceneTest, EveryPathOfALoadedLevelIsInitialisedListedAndDrawn) {
  // The level controller comes before the paths in the scene file, so it starts them while they are still waking.
  engine::PlayerPrefs::UseMemoryBackend();
  std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(std::string(VANTOR_TEST_DATA_DIR) + "/waves");
  // The cache and the level values are static and outlive a test, so both are emptied before the
  // level is loaded from the new folder.
  engine::Resources::Clear();
  Vantor::ResourceManager::lastLevelValueList.clear();
  {
    // The inner block ends the world's life before the resources are cleared and the old data
    // folder is restored.
    engine::World world{engine::PlatformServices()};
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("RaidLevel"));
    world.Run(1);
    Path_Manager* manager = Path_Manager::Instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->EnemyPaths.size(), 2u);
    for (const auto& ref : manager->EnemyPaths) EXPECT_EQ(ref->wpSectionList.size(), 3u) << ref->gameObject()->name();
    engine::Transform* line = manager->EnemyPaths[0]->transform().Find("PathLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->GetComponentsInChildren<engine::LineRenderer>().size(), 2u);
  }
  engine::Resources::Clear();
  engine::DataFolder::SetRoot(previous);
}

}  // namespace
