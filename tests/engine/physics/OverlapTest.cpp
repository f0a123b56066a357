// Overlap queries: exact touching and near misses for every pair of shapes, turned and scaled boxes and capsules.
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "PhysicsScene.hpp"
#include "engine/physics/Intersection.hpp"

namespace physics_test {
namespace {

using Make = std::function<Collider*(PhysicsScene&)>;
using Query = std::function<int(std::vector<Collider*>&)>;

struct OverlapCase {
  std::string name;
  Make make;
  Query query;
  bool touches;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class ShapePairs : public PhysicsScene, public ::testing::WithParamInterface<OverlapCase> {};

// A sphere of radius 1, a capsule of radius 0.5 standing along y with its core from y = -1 to 1, and a 2 x 2 x 2
// box, all at the origin; the queries come from +x (and from above for the capsule's end), first just touching
// and then 0.01 too far.
Make SphereAt0 = [](PhysicsScene& s) -> Collider* { return s.Sphere(Vector::zero, 1.0f); };
Make CapsuleAt0 = [](PhysicsScene& s) -> Collider* { return s.Capsule(Vector::zero, 0.5f, 3.0f, 1); };
Make BoxAt0 = [](PhysicsScene& s) -> Collider* { return s.Box(Vector::zero, Vec3(2, 2, 2)); };

Query Ball(Vec3 c, float r) {
  return [=](std::vector<Collider*>& out) { return Physics::OverlapSphere(c, r, Physics::AllLayers, out); };
}
Query Cube(Vec3 c, Vec3 half, Vec3 euler = Vector::zero) {
  return [=](std::vector<Collider*>& out) {
    return Physics::OverlapBox(c, half, Quaternion::Euler(euler), Physics::AllLayers, out);
  };
}
Query Pill(Vec3 a, Vec3 b, float r) {
  return [=](std::vector<Collider*>& out) { return Physics::OverlapCapsule(a, b, r, Physics::AllLayers, out); };
}

std::vector<OverlapCase> Cases() {
  return {
      {"SphereSphereTouch", SphereAt0, Ball({1.5f, 0, 0}, 0.5f), true},
      {"SphereSphereMiss", SphereAt0, Ball({1.51f, 0, 0}, 0.5f), false},
      {"SphereCapsuleTouch", SphereAt0, Pill({2, -1, 0}, {2, 1, 0}, 1.0f), true},
      {"SphereCapsuleMiss", SphereAt0, Pill({2.01f, -1, 0}, {2.01f, 1, 0}, 1.0f), false},
      {"SphereBoxTouch", SphereAt0, Cube({1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"SphereBoxMiss", SphereAt0, Cube({1.51f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"SphereTurnedBoxCornerTouch", SphereAt0, Cube({1.7f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}), true},
      {"SphereTurnedBoxCornerMiss", SphereAt0, Cube({1.72f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}), false},

      {"CapsuleSideSphereTouch", CapsuleAt0, Ball({1, 0, 0}, 0.5f), true},
      {"CapsuleSideSphereMiss", CapsuleAt0, Ball({1.01f, 0, 0}, 0.5f), false},
      {"CapsuleEndSphereTouch", CapsuleAt0, Ball({0, 2, 0}, 0.5f), true},
      {"CapsuleEndSphereMiss", CapsuleAt0, Ball({0, 2.01f, 0}, 0.5f), false},
      {"CapsuleCapsuleCrossTouch", CapsuleAt0, Pill({1, 0, -1}, {1, 0, 1}, 0.5f), true},
      {"CapsuleCapsuleCrossMiss", CapsuleAt0, Pill({1.01f, 0, -1}, {1.01f, 0, 1}, 0.5f), false},
      {"CapsuleCapsuleParallelTouch", CapsuleAt0, Pill({1, -5, 0}, {1, 5, 0}, 0.5f), true},
      {"CapsuleCapsuleParallelMiss", CapsuleAt0, Pill({1.01f, -5, 0}, {1.01f, 5, 0}, 0.5f), false},
      {"CapsuleBoxTouch", CapsuleAt0, Cube({1, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"CapsuleBoxMiss", CapsuleAt0, Cube({1.01f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"CapsuleEndBoxTouch", CapsuleAt0, Cube({0, 2, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"CapsuleEndBoxMiss", CapsuleAt0, Cube({0, 2.01f, 0}, {0.5f, 0.5f, 0.5f}), false},

      {"BoxFaceSphereTouch", BoxAt0, Ball({1.5f, 0, 0}, 0.5f), true},
      {"BoxFaceSphereMiss", BoxAt0, Ball({1.51f, 0, 0}, 0.5f), false},
      // 0.3-0.4-0.5 triangle: the ball's nearest box point is on the edge at x = y = 1.
      {"BoxEdgeSphereTouch", BoxAt0, Ball({1.3f, 1.4f, 0}, 0.5f), true},
      {"BoxEdgeSphereMiss", BoxAt0, Ball({1.31f, 1.41f, 0}, 0.5f), false},
      {"BoxEdgeParallelCapsuleTouch", BoxAt0, Pill({1.3f, 1.4f, -3}, {1.3f, 1.4f, 3}, 0.5f), true},
      {"BoxEdgeParallelCapsuleMiss", BoxAt0, Pill({1.31f, 1.41f, -3}, {1.31f, 1.41f, 3}, 0.5f), false},
      {"BoxTopSkewCapsuleTouch", BoxAt0, Pill({-3, 1.5f, -3}, {3, 1.5f, 3}, 0.5f), true},
      {"BoxTopSkewCapsuleMiss", BoxAt0, Pill({-3, 1.51f, -3}, {3, 1.51f, 3}, 0.5f), false},
      {"BoxPiercedByCapsule", BoxAt0, Pill({-5, 0.2f, 0.3f}, {5, -0.1f, 0.2f}, 0.01f), true},
      {"BoxBoxFaceTouch", BoxAt0, Cube({1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"BoxBoxFaceMiss", BoxAt0, Cube({1.51f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"BoxTurnedBoxCornerIn", BoxAt0, Cube({1.7f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}), true},
      {"BoxTurnedBoxCornerOut", BoxAt0, Cube({1.72f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}), false},
      {"BoxInsideBox", BoxAt0, Cube({0.1f, 0, 0}, {0.1f, 0.1f, 0.1f}, {10, 20, 30}), true},
      {"BoxHoldsBox", BoxAt0, Cube({0, 0, 0}, {10, 10, 10}), true},
  };
}

TEST_P(ShapePairs, TouchingCountsAndNearMissesDoNot) {
  const OverlapCase& c = GetParam();
  Collider* collider = c.make(*this);
  std::vector<Collider*> out{nullptr, nullptr};  // stale contents must go
  int count = c.query(out);
  if (c.touches) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(out, std::vector<Collider*>{collider});
  } else {
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(out.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapePairs, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

class Overlap : public PhysicsScene {};

TEST_F(Overlap, BoxesTurnAndScaleWithTheirObject) {
  // A unit box on an object scaled 4 x 1 x 2 and turned 90 degrees about y: local z (2 long) lies along world x,
  // local x (4 long) along world z.
  GameObject* object = Place(Vector::zero, {0, 90, 0}, {4, 1, 2});
  auto* box = object->AddComponent<BoxCollider>(Vec3(1, 1, 1));
  EXPECT_EQ(Near({1.09f, 0, 0}, 0.1f), std::vector<Collider*>{box});
  EXPECT_TRUE(Near({1.12f, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Near({0, 0, 2.09f}, 0.1f), std::vector<Collider*>{box});
  EXPECT_TRUE(Near({0, 0, 2.12f}, 0.1f).empty());
  EXPECT_TRUE(Near({0, 0.62f, 0}, 0.1f).empty());
}

TEST_F(Overlap, TurnedBoxIsNotItsBoundingBox) {
  // Turned 45 degrees about y, the unit box leaves the corners of its bounding square empty.
  Box(Vector::zero, {1, 1, 1}, {0, 45, 0});
  EXPECT_TRUE(Near({0.6f, 0, 0.6f}, 0.3f).empty());
  EXPECT_EQ(Near({0.6f, 0, 0.6f}, 0.36f).size(), 1u);
  EXPECT_EQ(Near({0.8f, 0, 0}, 0.1f).size(), 1u);
  EXPECT_TRUE(Near({0.82f, 0, 0}, 0.1f).empty());
}

TEST_F(Overlap, ChildCollidersTakeTheParentsScaleAndTurn) {
  GameObject* parent = Place({10, 0, 0}, {0, 90, 0}, {2, 2, 2});
  GameObject* child = world.CreateObject("child");
  child->SetParent(parent, false);
  child->transform().SetLocalPosition({0, 0, 1});  // parent's forward is world +x, scaled by 2
  auto* sphere = child->AddComponent<SphereCollider>(0.5f);
  EXPECT_EQ(Near({12, 0, 0}, 0.01f), std::vector<Collider*>{sphere});
  EXPECT_EQ(Near({13, 0, 0}, 0.01f), std::vector<Collider*>{sphere});  // radius 0.5 scaled to 1
  EXPECT_TRUE(Near({13.02f, 0, 0}, 0.01f).empty());
}

TEST_F(Overlap, SphereUsesTheLargestScaleAndCapsuleItsAxes) {
  Place({0, 0, 0}, Vector::zero, {1, 3, -2})->AddComponent<SphereCollider>(1.0f);
  EXPECT_EQ(Near({3.5f, 0, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Near({3.51f, 0, 0}, 0.5f).empty());

  // Height 4 along x scaled by 2 -> 8 long; radius 0.5 scaled by max(y, z) = 3 -> 1.5 thick (core 5 long).
  Place({100, 0, 0}, Vector::zero, {2, 3, 1})->AddComponent<CapsuleCollider>(0.5f, 4.0f, 0);
  EXPECT_EQ(Near({104.5f, 0, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Near({104.51f, 0, 0}, 0.5f).empty());
  EXPECT_EQ(Near({100, 2.0f, 0}, 0.5f).size(), 1u);
  EXPECT_TRUE(Near({100, 2.01f, 0}, 0.5f).empty());
}

TEST_F(Overlap, ShortCapsuleIsABall) {
  Capsule(Vector::zero, 1.0f, 0.5f, 2);
  EXPECT_EQ(Near({0, 0, 1.5f}, 0.5f).size(), 1u);
  EXPECT_TRUE(Near({0, 0, 1.51f}, 0.5f).empty());
}

TEST_F(Overlap, CollidersCenterOffsetIsInLocalUnits) {
  GameObject* object = Place({5, 0, 0}, {0, 90, 0}, {2, 2, 2});
  auto* sphere = object->AddComponent<SphereCollider>(0.5f, Vec3(0, 0, 1));
  EXPECT_EQ(Near({7, 0, 0}, 0.01f), std::vector<Collider*>{sphere});
  EXPECT_TRUE(Near({5, 0, 0}, 0.01f).empty());
}

TEST_F(Overlap, ResultsComeInCreationOrderWhateverThePlace) {
  auto* first = Sphere({3, 0, 0}, 0.5f);
  auto* second = Sphere({-3, 0, 0}, 0.5f);
  auto* third = Sphere({0, 0, 0}, 0.5f);
  EXPECT_EQ(Near(Vector::zero, 5), (std::vector<Collider*>{first, second, third}));
  EXPECT_EQ(Physics::OverlapBox(Vector::zero, Vec3(5), Quaternion::identity, Physics::AllLayers, found), 3);
  EXPECT_EQ(found, (std::vector<Collider*>{first, second, third}));
}

TEST_F(Overlap, LayerMaskPicksLayers) {
  auto* ground = Sphere(Vector::zero, 1, 31);
  auto* flying = Sphere(Vector::zero, 1, 30);
  auto* tower = Sphere(Vector::zero, 1, 29);
  EXPECT_EQ(Near(Vector::zero, 1, (1u << 31) | (1u << 30)), (std::vector<Collider*>{ground, flying}));
  EXPECT_EQ(Near(Vector::zero, 1, 1u << 29), std::vector<Collider*>{tower});
  EXPECT_TRUE(Near(Vector::zero, 1, 1u << 5).empty());
  EXPECT_TRUE(Near(Vector::zero, 1, 0).empty());
  EXPECT_TRUE(Physics::CheckSphere(Vector::zero, 1, 1u << 30));
  EXPECT_FALSE(Physics::CheckSphere(Vector::zero, 1, 1u << 28));
  // The layer is read at query time.
  tower->gameObject()->SetLayer(28);
  EXPECT_TRUE(Physics::CheckSphere(Vector::zero, 1, 1u << 28));
  EXPECT_FALSE(Physics::CheckSphere(Vector::zero, 1, 1u << 29));
}

TEST_F(Overlap, CheckSphereAnswersWhetherAnythingTouches) {
  Sphere({2, 0, 0}, 1);
  EXPECT_TRUE(Physics::CheckSphere(Vector::zero, 1));
  EXPECT_FALSE(Physics::CheckSphere(Vector::zero, 0.99f));
}

TEST_F(Overlap, BadQueriesFindNothing) {
  Sphere(Vector::zero, 1);
  found = {nullptr};
  EXPECT_EQ(Physics::OverlapSphere(Vector::zero, -1, Physics::AllLayers, found), 0);
  EXPECT_TRUE(found.empty());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Physics::OverlapSphere({nan, 0, 0}, 1, Physics::AllLayers, found), 0);
  EXPECT_EQ(Physics::OverlapSphere(Vector::zero, nan, Physics::AllLayers, found), 0);
  EXPECT_EQ(Physics::OverlapCapsule(Vector::zero, Vector::one, -2, Physics::AllLayers, found), 0);
  EXPECT_FALSE(Physics::CheckSphere(Vector::zero, nan));
}

TEST_F(Overlap, ZeroSizesStillTouch) {
  auto* point = Sphere({1, 0, 0}, 0);
  EXPECT_EQ(Near(Vector::zero, 1), std::vector<Collider*>{point});
  EXPECT_EQ(Physics::OverlapBox({1, 0, 0}, Vector::zero, Quaternion::identity, Physics::AllLayers, found), 1);
}

TEST_F(Overlap, TallAndWideCollidersAreFoundFarFromTheirMiddle) {
  auto* pillar = Box({300, 0, 300}, {1, 100000, 1});
  auto* endless = Box({-300, 0, -300}, {2, Mathf::Infinity, 2});
  auto* plain = Box({0, -0.5f, 0}, {5000, 1, 5000});
  auto* flying = Sphere({50, 5000, 50}, 1);
  EXPECT_EQ(Near({300, 40000, 300}, 0.1f), std::vector<Collider*>{pillar});
  EXPECT_EQ(Near({-300, 1e30f, -300}, 0.1f), std::vector<Collider*>{endless});
  EXPECT_EQ(Near({-300, -1e30f, -300}, 0.1f), std::vector<Collider*>{endless});
  EXPECT_EQ(Near({2400, 0, -2400}, 0.1f), std::vector<Collider*>{plain});
  EXPECT_EQ(Near({50, 5000, 50}, 0.1f), std::vector<Collider*>{flying});
  EXPECT_TRUE(Near({50, 0.1f, 50}, 0.05f).empty());
}

TEST_F(Overlap, FarApartCollidersSharingAWrappedCellAreTold) {
  // The index's cell tables wrap; colliders whole tables apart must still be told apart by place.
  Physics::physicsWorld().SetCellSize(8);  // the distances are whole tables of 128 cells of 8
  auto* near = Sphere({1, 0, 1}, 0.5f);
  auto* far = Sphere({1 + 8 * 128, 0, 1 + 8 * 128 * 3}, 0.5f);
  auto* farther = Sphere({1 - 8 * 128 * 40, 0, 1}, 0.5f);
  EXPECT_EQ(Near({1, 0, 1}, 1), std::vector<Collider*>{near});
  EXPECT_EQ(Near({1 + 8 * 128, 0, 1 + 8 * 128 * 3}, 1), std::vector<Collider*>{far});
  EXPECT_EQ(Near({1 - 8 * 128 * 40, 0, 1}, 1), std::vector<Collider*>{farther});
  // One query spanning all of them lists each once.
  EXPECT_EQ(Physics::OverlapBox(Vector::zero, Vec3(1e6f), Quaternion::identity, Physics::AllLayers, found), 3);
}

TEST_F(Overlap, EdgesOfEverySizeAreFoundFromEverySide) {
  // A collider's far edge lies up to half its width from the cell its centre is filed in; queries must reach it
  // for every width (each grid and the large list) and every placement relative to cell borders.
  Physics::physicsWorld().SetCellSize(8);  // the widths lie either side of each grid's limit for cells of 8
  auto* box = Box(Vector::zero, {1, 1, 1});
  Physics::RaycastHit hit;
  for (float width : {0.3f, 3.9f, 7.9f, 8.1f, 15.9f, 31.9f, 33.0f, 127.0f, 130.0f, 520.0f, 600.0f}) {
    box->SetSize({width, 1, width});
    for (int k = 0; k < 40; ++k) {
      const Vec3 c(k * 0.77f - 13, 0, k * 1.31f - 20);
      box->transform().SetPosition(c);
      const float h = width * 0.5f;
      for (Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
        const Vec3 beyond = c + side * (h + 0.01f);
        EXPECT_EQ(Near(beyond, 0.011f).size(), 1u) << "width " << width << " at " << k;
        EXPECT_TRUE(Near(beyond, 0.009f).empty()) << "width " << width << " at " << k;
        const Vec3 inside = c + side * (h - 0.01f);
        EXPECT_TRUE(Physics::Raycast(Ray(inside + Vec3(0, 50, 0), {0, -1, 0}), hit)) << "width " << width;
        const Vec3 along(side.z, 0, side.x);
        EXPECT_TRUE(Physics::Raycast(Ray(inside - along * 1000.0f, along), hit)) << "width " << width;
      }
    }
  }
}

TEST(Intersection, SegmentDistancesOfParallelAndDegenerateSegments) {
  using Intersection::SegmentSegmentDistanceSq;
  EXPECT_FLOAT_EQ(SegmentSegmentDistanceSq({0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 5, 0}), 1.0f);
  EXPECT_FLOAT_EQ(SegmentSegmentDistanceSq({0, 0, 0}, {0, 2, 0}, {0, 3, 0}, {0, 5, 0}), 1.0f);
  EXPECT_FLOAT_EQ(SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 0}, {1, -1, 0}, {1, 1, 0}), 1.0f);
  EXPECT_FLOAT_EQ(SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}), 25.0f);
  EXPECT_FLOAT_EQ(SegmentSegmentDistanceSq({-1, 0, 0}, {1, 0, 0}, {0, 2, -1}, {0, 2, 1}), 4.0f);
}

// Two boxes meet exactly when an edge of one meets the other (containment included, as edges end at corners).
// Checked on random pairs against the separating-axis test, leaving out pairs within 1e-3 of touching.
TEST(Intersection, BoxPairsAgreeWithTheirEdges) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> place(-2.5f, 2.5f), half(0.05f, 1.5f), angle(0, 360);
  auto box = [&] {
    return Shape::Box({place(random), place(random), place(random)}, {half(random), half(random), half(random)},
                      Quaternion::Euler(angle(random), angle(random), angle(random)));
  };
  auto edgesMeet = [](const Shape& a, const Shape& b, float radius) {
    for (int k = 0; k < 3; ++k) {
      int i = (k + 1) % 3, j = (k + 2) % 3;
      for (float si : {-1.0f, 1.0f}) {
        for (float sj : {-1.0f, 1.0f}) {
          Vec3 offset = a.axes[i] * (si * a.halfExtents[i]) + a.axes[j] * (sj * a.halfExtents[j]);
          Vec3 along = a.axes[k] * a.halfExtents[k];
          if (Intersection::Overlap(Shape::Capsule(a.p0 + offset - along, a.p0 + offset + along, radius), b))
            return true;
        }
      }
    }
    return false;
  };
  int meeting = 0, apart = 0;
  for (int n = 0; n < 20000; ++n) {
    Shape a = box(), b = box();
    bool exact = edgesMeet(a, b, 0) || edgesMeet(b, a, 0);
    bool near = edgesMeet(a, b, 1e-3f) || edgesMeet(b, a, 1e-3f);
    if (exact != near) continue;
    ASSERT_EQ(Intersection::Overlap(a, b), exact) << "pair " << n;
    (exact ? meeting : apart)++;
  }
  EXPECT_GT(meeting, 1000);
  EXPECT_GT(apart, 1000);
}

}  // namespace
}  // namespace physics_test
