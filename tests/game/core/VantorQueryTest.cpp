/*
 * Checks the hub's read-only queries: the layer numbers, the search for units around a point, and
 * the state of a single finger. The range tests build units with real sphere colliders and compare
 * the result with distances worked out by hand. The touch test feeds a headless input and steps
 * the world between calls, because stepping is what moves a touch to its next phase.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "game/core/Vantor.hpp"
#include "game/units/Unit.hpp"

using namespace engine;
using Hub = Vantor::Vantor;

namespace {

constexpr float kFrame = 1.0f / 60;

struct VantorQueryTest : ::testing::Test {
  World world{PlatformServices()};

  // A creep-layer unit standing at `position` with a ball collider of `radius`.
  Vantor::Unit* MakeUnit(const Vec3& position, float radius = 0.5f, int layer = Hub::GetLayerCreep()) {
    GameObject* object = world.CreateObject("Unit");
    // Layer, position, collider and one stats entry are all in place before the unit is activated.
    object->SetActive(false);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->AddComponent<SphereCollider>(radius);
    auto* unit = object->AddComponent<Vantor::Unit>();
    unit->stats.emplace_back();
    object->SetActive(true);
    return unit;
  }
};

TEST_F(VantorQueryTest, LayerNumbers) {
  // Layer 31 is the top bit of a 32-bit mask, so masks are built by shifting the unsigned 1u.
  EXPECT_EQ(Hub::GetLayerCreep(), 31);
  EXPECT_EQ(Hub::GetLayerCreepF(), 30);
  EXPECT_EQ(Hub::GetLayerTower(), 29);
  EXPECT_EQ(Hub::GetLayerShootObject(), 28);
  EXPECT_EQ(Hub::GetLayerPlatform(), 27);
  EXPECT_EQ(Hub::GetLayerTerrain(), 26);
  EXPECT_EQ(Hub::GetLayerDefender(), 25);
  EXPECT_EQ(Hub::GetLayerUI(), 5);
}

TEST_F(VantorQueryTest, UnitInRangeByTheUnitsOwnPosition) {
  struct Case {
    const char* what;
    float distance;  // of the unit from the query point, along x
    float colliderRadius;
    float range, minRange;
    bool found;
  };
  // The range includes its end and the minimum excludes its own, except that a minimum of 0 keeps
  // a unit at the point. At 3.4 with radius 0.5 the collider reaches in to 2.9, but the unit's
  // position is outside 3, so it is not found.
  const Case cases[] = {
      {"at the point, no minimum", 0, 0.5f, 3, 0, true},
      {"inside", 2.5f, 0.5f, 3, 0, true},
      {"exactly at range", 3, 0.1f, 3, 0, true},
      {"collider reaches in, unit outside", 3.4f, 0.5f, 3, 0, false},
      {"beyond everything", 5, 0.5f, 3, 0, false},
      {"exactly at the minimum is removed", 2, 0.5f, 3, 2, false},
      {"just past the minimum is kept", 2.01f, 0.5f, 3, 2, true},
      {"inside the minimum", 1, 0.5f, 3, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's unit, which could otherwise be found as well.
    world.DestroySceneObjects();
    Vantor::Unit* unit = MakeUnit({c.distance, 0, 0}, c.colliderRadius);
    std::vector<Vantor::Unit*> found = Hub::GetUnitInRange({0, 0, 0}, c.range, c.minRange, 1u << Hub::GetLayerCreep());
    EXPECT_EQ(found.size(), c.found ? 1u : 0u);
    if (c.found && !found.empty()) {
      EXPECT_EQ(found.front(), unit);
    }
  }
}

TEST_F(VantorQueryTest, UnitInRangeSkipsDestroyedUnitsOtherLayersAndPlainColliders) {
  Vantor::Unit* near = MakeUnit({1, 0, 0});
  Vantor::Unit* dead = MakeUnit({1, 0, 1});
  dead->destroyed = true;  // its collider is still there
  MakeUnit({0, 0, 1}, 0.5f, Hub::GetLayerTower());
  GameObject* rock = world.CreateObject("Rock");
  rock->SetLayer(Hub::GetLayerCreep());
  // On the right layer and in range, but with no Unit to return.
  rock->AddComponent<SphereCollider>(1.0f);
  Vantor::Unit* far = MakeUnit({0, 0, -2.5f});
  std::vector<Vantor::Unit*> found = Hub::GetUnitInRange({0, 0, 0}, 3, 1u << Hub::GetLayerCreep());
  // The dead unit is about 1.41 away, so only its flag keeps it out. The order counts in this
  // comparison.
  EXPECT_EQ(found, (std::vector<Vantor::Unit*>{near, far}));
  // With a minimum of 1.5 the unit at 1 drops out and the one at 2.5 stays.
  std::vector<Vantor::Unit*> ring = Hub::GetUnitInRange({0, 0, 0}, 3, 1.5f, 1u << Hub::GetLayerCreep());
  EXPECT_EQ(ring, (std::vector<Vantor::Unit*>{far}));
}

// Input calls take effect at once and are what the next frame's game code reads; the end of a frame moves Began
// to Stationary and drops Ended touches. So the queries below read as game code in the coming frame would.
TEST_F(VantorQueryTest, TouchQueriesFollowOneFinger) {
  HeadlessInput input;
  world.Step(kFrame);
  // This position is the answer for a finger that is not touching.
  EXPECT_EQ(Hub::GetTouchPosition(3), Vec3(0, -50, 0));
  EXPECT_FALSE(Hub::IsTouchStarting(3));
  EXPECT_FALSE(Hub::IsTouchEnding(3));

  // Finger 1 goes down first, so finger 3 is not found by its place in the order of touches but by
  // its id.
  input.TouchDown(1, {10, 10});
  input.TouchDown(3, {100, 200});
  EXPECT_EQ(Hub::GetTouchPosition(3), Vec3(100, 200, 0));
  EXPECT_TRUE(Hub::IsTouchStarting(3));
  EXPECT_FALSE(Hub::IsTouchEnding(3));
  EXPECT_EQ(Hub::GetTouchPosition(2), Vec3(0, -50, 0));
  world.Step(kFrame);

  input.TouchMove(3, {120, 210});
  EXPECT_EQ(Hub::GetTouchPosition(3), Vec3(120, 210, 0));
  // The step before ended the Began phase, and moving does not bring it back.
  EXPECT_FALSE(Hub::IsTouchStarting(3));
  world.Step(kFrame);

  input.TouchUp(3);
  input.TouchCancel(1);
  EXPECT_TRUE(Hub::IsTouchEnding(3));
  EXPECT_FALSE(Hub::IsTouchEnding(1));  // cancelled, not ended
  world.Step(kFrame);
  // An ended touch can be seen for one frame only, then the finger reads as absent.
  EXPECT_FALSE(Hub::IsTouchEnding(3));
  EXPECT_EQ(Hub::GetTouchPosition(3), Vec3(0, -50, 0));
}

}  // namespace
