/*
 * Seeded random draws and the math helpers are checked through their results alone, and each test
 * builds its own values, so they can run in any order. Exact comparison is used where the expected
 * result is exact, and a small tolerance where rotations bring rounding with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"

using namespace engine;

// The range holds five values, -2 to 2. With a fixed seed the 2000 draws are the same in each run,
// so the coverage check cannot fail by chance.
TEST(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
  RandomGenerator rng(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = rng.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its first bound.
  EXPECT_EQ(rng.Range(4, 4), 4);
  EXPECT_EQ(rng.Range(5, 1), 5);
}

TEST(RandomTest, RealRangeIsInclusiveAndSeedRepeats) {
  RandomGenerator a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    float v = a.Range(1.5f, 2.5f);
    ASSERT_GE(v, 1.5f);
    ASSERT_LE(v, 2.5f);
    ASSERT_EQ(v, b.Range(1.5f, 2.5f));
    float u = a.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    // Drawn only to keep b level with a; without it the next Range comparison would be one draw
    // apart.
    b.Value();
  }
  RandomGenerator c(8);
  EXPECT_NE(RandomGenerator(7).NextU32(), c.NextU32());
}

// The comparison treats -0 and 0 as equal, so -0.5 may round to either.
TEST(MathTest, RoundingHalvesGoToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
}

TEST(MathTest, AnglesTakeTheShortWayRound) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  // The result is not wrapped: 350 + 20 * 0.5 gives 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
  EXPECT_EQ(Vector::MoveTowards(Vec3(0), Vec3(0, 0, 10), 4), Vec3(0, 0, 4));
  EXPECT_EQ(Vector::MoveTowards(Vec3(0), Vec3(0, 0, 1), 4), Vec3(0, 0, 1));
}

TEST(MathTest, EulerOrderAndHandedness) {
  // A positive quarter turn about y takes forward (+z) to right (+x).
  Vec3 v = Quaternion::Euler(0, 90, 0) * Vector::forward;
  EXPECT_NEAR(v.x, 1, 1e-5f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
  // Euler angles come back as given.
  Vec3 angles{30, 45, 60};
  Vec3 back = Quaternion::EulerAngles(Quaternion::Euler(angles));
  EXPECT_NEAR(back.x, 30, 1e-3f);
  EXPECT_NEAR(back.y, 45, 1e-3f);
  EXPECT_NEAR(back.z, 60, 1e-3f);
  // z is applied first, then x, then y.
  Quat composed = Quaternion::AngleAxis(45, Vector::up) * Quaternion::AngleAxis(30, Vector::right) *
                  Quaternion::AngleAxis(60, Vector::forward);
  // q and -q are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::fabs(glm::dot(composed, Quaternion::Euler(angles))), 1.0f, 1e-5f);
  // LookRotation points forward at the direction.
  Vec3 dir = Vector::Normalized(Vec3(1, 0, 1));
  Vec3 f = Quaternion::LookRotation(dir) * Vector::forward;
  EXPECT_NEAR(Vector::Distance(f, dir), 0, 1e-5f);
  EXPECT_NEAR(Quaternion::EulerAngles(Quaternion::LookRotation(dir)).y, 45, 1e-3f);
}

TEST(MathTest, SlerpAndLerp) {
  Vec3 mid = Vector::Slerp(Vec3(1, 0, 0), Vec3(0, 0, 1), 0.5f);
  // A straight blend of the two would have length 0.707.
  EXPECT_NEAR(glm::length(mid), 1.0f, 1e-5f);
  EXPECT_NEAR(mid.x, mid.z, 1e-5f);
  Quat half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::EulerAngles(half).y, 45, 1e-3f);
  // The factor 1.5 is clamped to 1.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_NEAR(Vector::Distance(Vec3(0), Vec3(3, 4, 0)), 5, 1e-6f);
  EXPECT_EQ(Vector::Cross(Vector::up, Vector::forward), Vector::right);
}
