// Ray casts, line casts and hits along a ray: distances, points and normals per shape, rays starting inside,
// unlimited and limited lengths, order of all hits and layer masks.
#include <cmath>
#include <limits>

#include "PhysicsScene.hpp"

namespace physics_test {
namespace {

using Physics::RaycastHit;

// Compares component by component with an absolute tolerance. The checks do not abort, so one
// wrong vector reports each component that is off.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Test bodies must write Physics::Raycast in full, since the bare name Raycast means this fixture.
class Raycast : public PhysicsScene {
 public:
  // Each test gets a new fixture and so a new hit, but within one test it keeps its last result
  // across casts that miss.
  RaycastHit hit;
};

// One ray and the hit it must give. A ray that starts inside a shape is expected to report
// distance 0, its own origin as the point and its reversed direction as the normal.
struct RayCase {
  const char* name;
  Ray ray;
  float distance;
  Vec3 point;
  Vec3 normal;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayOnShapes : public Raycast, public ::testing::WithParamInterface<RayCase> {};

// A sphere of radius 1 at (0, 0, 0), a capsule of radius 0.5 along y (core y = -1..1) at (10, 0, 0) and a box
// of 2 x 2 x 2 turned 90 degrees about y at (20, 0, 0), plus a box turned 45 degrees at (30, 0, 0).
TEST_P(RayOnShapes, HitsAtTheSurface) {
  // The shapes stand 10 apart and all four are present for every case, so each ray has to start
  // past the shapes it is not meant for: CapsuleSide starts at x = 5, beyond the sphere's edge at
  // x = 1.
  Sphere(Vector::zero, 1);
  Capsule({10, 0, 0}, 0.5f, 3, 1);
  Box({20, 0, 0}, {2, 2, 2}, {0, 90, 0});
  Box({30, 0, 0}, {2, 2, 2}, {0, 45, 0});
  const RayCase& c = GetParam();
  // A miss ends the test here, before the checks below read a hit that was never filled in.
  ASSERT_TRUE(Physics::Raycast(c.ray, hit));
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  ExpectVec(hit.point, c.point);
  ExpectVec(hit.normal, c.normal);
}

// Half the diagonal of a 2 x 2 square: how far the upright edges of the box turned 45 degrees lie
// from its centre.
const float kDiag = std::sqrt(2.0f);

// CapsuleTop: the core ends at y = 1 and the cap adds 0.5, so a ray from y = 9 travels 7.5.
// SphereGrazing runs along y = 1 and only touches the sphere, which counts as a hit.
// TurnedBoxFace: the face satisfies z - (x - 30) = sqrt(2), so at z = 0.3 the ray meets it at x =
// 30.3 - sqrt(2), which is 5.3 - sqrt(2) from its start at x = 25.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayOnShapes,
    ::testing::Values(RayCase{"SphereFront", Ray({-5, 0, 0}, {1, 0, 0}), 4, {-1, 0, 0}, {-1, 0, 0}},
                      RayCase{"SphereFromAbove", Ray({0, 9, 0}, {0, -1, 0}), 8, {0, 1, 0}, {0, 1, 0}},
                      RayCase{"SphereGrazing", Ray({-5, 1, 0}, {1, 0, 0}), 5, {0, 1, 0}, {0, 1, 0}},
                      RayCase{"SphereInside", Ray({0.2f, 0.1f, 0}, {0, 0, 1}), 0, {0.2f, 0.1f, 0}, {0, 0, -1}},
                      RayCase{"CapsuleSide", Ray({5, 0.5f, 0}, {1, 0, 0}), 4.5f, {9.5f, 0.5f, 0}, {-1, 0, 0}},
                      RayCase{"CapsuleTop", Ray({10, 9, 0}, {0, -1, 0}), 7.5f, {10, 1.5f, 0}, {0, 1, 0}},
                      RayCase{"CapsuleBottom", Ray({10, -9, 0}, {0, 1, 0}), 7.5f, {10, -1.5f, 0}, {0, -1, 0}},
                      RayCase{"CapsuleInsideEnd", Ray({10, 1.3f, 0}, {1, 0, 0}), 0, {10, 1.3f, 0}, {-1, 0, 0}},
                      RayCase{"BoxFace", Ray({20, 0, -5}, {0, 0, 1}), 4, {20, 0, -1}, {0, 0, -1}},
                      RayCase{"BoxTop", Ray({20.5f, 5, 0.5f}, {0, -1, 0}), 4, {20.5f, 1, 0.5f}, {0, 1, 0}},
                      RayCase{"BoxInside", Ray({20, 0.9f, 0}, {0, -1, 0}), 0, {20, 0.9f, 0}, {0, 1, 0}},
                      // Just beside the leading edge, onto the face turned towards -x +z.
                      RayCase{"TurnedBoxFace", Ray({25, 0, 0.3f}, {1, 0, 0}), 5.3f - kDiag, {30.3f - kDiag, 0, 0.3f},
                              {-1 / kDiag, 0, 1 / kDiag}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sphere's near surface is at z = 9, so a limit of 8.99 falls short and 9 just reaches it.
// Negative and NaN lengths find nothing.
TEST_F(Raycast, MissesAndLengthLimits) {
  auto* sphere = Sphere({0, 0, 10}, 1);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));  // behind the origin
  EXPECT_FALSE(Physics::Raycast(Ray({0, 1.01f, 0}, {0, 0, 1}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.99f));
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 9.0f));  // reaching the surface exactly counts
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_FLOAT_EQ(hit.distance, 9.0f);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, -1.0f));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(Raycast, UnlimitedRaysReachFarColliders) {
  auto* far = Box({0, 0, 50000}, {4, 4, 4});
  // At y = 100 the slanted ray passes well above the box. Its distance is about 424259, where
  // neighbouring floats are 1/32 apart, hence the wide tolerance of 1.
  auto* sideways = Sphere({-3e5f, 100, 3e5f}, 5);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_FLOAT_EQ(hit.distance, 49998.0f);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 100, 0}, {-1, 0, 1}), hit, Mathf::Infinity));
  EXPECT_EQ(hit.collider, sideways);
  EXPECT_NEAR(hit.distance, 3e5f * std::sqrt(2.0f) - 5, 1.0f);
}

TEST_F(Raycast, RayStartingInsideHitsAtZeroBeforeAnythingElse) {
  auto* outer = Box(Vector::zero, {10, 10, 10});
  Sphere({0, 0, 2}, 0.5f);  // nearer along the ray than the box's far face, but the ray starts in the box
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, outer);
  EXPECT_EQ(hit.distance, 0);
  ExpectVec(hit.point, Vector::zero);
  ExpectVec(hit.normal, {0, 0, -1});
}

// The sphere is created first but lies furthest away, so distance must be compared before creation
// order; creation order only settles the tie between the twins, whose faces are both at distance
// 9.
TEST_F(Raycast, NearestWinsAndEqualDistancesGoToTheEarlierCollider) {
  auto* back = Sphere({0, 0, 20}, 1);
  auto* twinA = Box({0, 0, 10}, {2, 2, 2});
  auto* twinB = Box({0, 0, 10}, {2, 2, 2});
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, twinA);

  std::vector<RaycastHit> all;
  ASSERT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), all), 3);
  EXPECT_EQ(all[0].collider, twinA);
  EXPECT_EQ(all[1].collider, twinB);
  EXPECT_EQ(all[2].collider, back);
  EXPECT_FLOAT_EQ(all[2].distance, 19.0f);
  // The limit of 15 keeps the twins at 9 and drops the sphere at 19.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), all, 15.0f), 2);
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, -1}), all), 0);
}

TEST_F(Raycast, LayerMaskLooksThroughOtherLayers) {
  Box({0, 0, 5}, {2, 2, 2}, Vector::zero, 29);        // a tower in front
  auto* platform = Box({0, 0, 10}, {4, 4, 4}, Vector::zero, 27);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Mathf::Infinity, 1u << 27));
  EXPECT_EQ(hit.collider, platform);
  EXPECT_EQ(hit.transform(), &platform->transform());
  EXPECT_EQ(hit.gameObject(), platform->gameObject());
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Mathf::Infinity, ~((1u << 27) | (1u << 29))));
  // Every layer except the tower layer, as ground probes cast it.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Mathf::Infinity, ~(1u << 29)));
  EXPECT_EQ(hit.collider, platform);
}

TEST_F(Raycast, DirectionIsNormalisedAndAZeroDirectionHitsNothing) {
  Sphere({0, 0, 10}, 1);
  Ray ray;
  ray.origin = Vector::zero;
  // With the length of 3 left in, the surface at z = 9 would come out at distance 3 instead of 9.
  ray.direction = {0, 0, 3};  // set by hand, not through the constructor
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_FLOAT_EQ(hit.distance, 9.0f);
  ray.direction = Vector::zero;
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // Starts with a stale entry, which a cast that finds nothing must still clear.
  std::vector<RaycastHit> all{RaycastHit{}};
  EXPECT_EQ(Physics::RaycastAll(ray, all), 0);
  EXPECT_TRUE(all.empty());
}

TEST_F(Raycast, DownOntoTerrainAndTallThings) {
  // Centre -0.5 and height 1 put the top at y = 0, so the drop from y = 5000 measures exactly
  // 5000.
  auto* terrain = Box({0, -0.5f, 0}, {10000, 1, 10000}, Vector::zero, 26);
  auto* pillar = Box({100, 0, 100}, {2, 1000, 2});
  ASSERT_TRUE(Physics::Raycast(Ray({3210, 5000, -4321}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, terrain);
  EXPECT_FLOAT_EQ(hit.distance, 5000.0f);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 400, 100}, {1, 0, 0}), hit));
  EXPECT_EQ(hit.collider, pillar);
  EXPECT_FLOAT_EQ(hit.distance, 99.0f);
  // Straight down onto the pillar's top, and with the terrain masked out, into nothing beside it.
  ASSERT_TRUE(Physics::Raycast(Ray({100, 5000, 100}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, pillar);
  // The pillar ends at x = 101, so this ray passes 2.1 beside it.
  EXPECT_FALSE(Physics::Raycast(Ray({103.1f, 5000, 100}, {0, -1, 0}), hit, Mathf::Infinity, ~(1u << 26)));
}

TEST_F(Raycast, LongSlantedRayCrossesManyCells) {
  std::vector<Collider*> spheres;
  // The spheres are created in order of distance from the ray's start, so the sorted hits must
  // match this list index for index.
  for (int i = 0; i < 50; ++i) spheres.push_back(Sphere({i * 37.0f, 0, i * 23.0f}, 1));
  std::vector<RaycastHit> all;
  const Vec3 end(49 * 37.0f, 0, 49 * 23.0f);
  ASSERT_EQ(Physics::RaycastAll(Ray({-10 * 37.0f, 0, -10 * 23.0f}, end), all), 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(all[static_cast<size_t>(i)].collider, spheres[static_cast<size_t>(i)]);
  // Cast back from one step beyond the last sphere, so the last one created is now the nearest.
  ASSERT_TRUE(Physics::Raycast(Ray(end + Vec3(37, 0, 23), -end), hit));
  EXPECT_EQ(hit.collider, spheres.back());
}

TEST_F(Raycast, LinecastStopsAtItsEnd) {
  auto* sphere = Sphere({0, 0, 10}, 1);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.9f}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 9}, hit));
  EXPECT_EQ(hit.collider, sphere);
  // From the other side the line meets the far surface at z = 11, 9 units from its start, with the
  // normal facing back along it.
  ASSERT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 0}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 9.0f);
  ExpectVec(hit.normal, {0, 0, 1});
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, 1u << 3));
}

// With both ends equal there is no direction to reverse, so the normal is zero. Unlike a ray with
// zero direction, the point is still tested: z = 10.5 is inside the sphere, z = 12 is 1 outside
// it.
TEST_F(Raycast, ZeroLengthLinecastIsAPointTest) {
  auto* sphere = Sphere({0, 0, 10}, 1);
  ASSERT_TRUE(Physics::Linecast({0, 0, 10.5f}, {0, 0, 10.5f}, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_EQ(hit.distance, 0);
  ExpectVec(hit.normal, Vector::zero);
  EXPECT_FALSE(Physics::Linecast({0, 0, 12}, {0, 0, 12}, hit));
}

// After a miss the hit still names the earlier collider, so callers must go by the returned bool
// and not by hit.collider.
TEST_F(Raycast, HitIsLeftAloneOnAMiss) {
  auto* sphere = Sphere({0, 0, 10}, 1);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 1, 0}), hit));
  EXPECT_EQ(hit.collider, sphere);
}

}  // namespace
}  // namespace physics_test
