#pragma once
// Comparing vectors in tests: each component within a tolerance, so a failure names the component that is off.
#include <gtest/gtest.h>

#include "engine/core/Math.hpp"

namespace testsupport {

/// Expects every component of `actual` within `tolerance` of `expected`.
inline void ExpectVec(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testsupport
