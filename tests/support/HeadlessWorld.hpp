#pragma once
// Stepping a headless world in tests: one fixed frame length, one rounding rule from seconds to frames, and a wait
// for a condition, shared by every suite so that "two seconds" means the same number of frames everywhere.
#include <cmath>
#include <functional>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace testsupport {

/// The fixed frame of headless tests, as a headless run of the game uses.
inline constexpr float kFrame = 1.0f / 60.0f;

/// The whole frames `seconds` of game time take at kFrame, to the nearest frame (2.5 s is 150 frames).
inline int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

/// Runs `n` frames of kFrame.
inline void Frames(engine::World& world, int n) { world.Run(n, kFrame); }

/// Runs the frames `seconds` take (FramesFor).
inline void RunSeconds(engine::World& world, float seconds) { Frames(world, FramesFor(seconds)); }

/// Steps frames until `done` holds, or `limit` seconds of game time pass; answers the game seconds that took.
inline float SecondsUntil(engine::World& world, const std::function<bool()>& done, float limit = 30) {
  const float start = engine::Time::time();
  while (!done() && engine::Time::time() - start < limit) Frames(world, 1);
  return engine::Time::time() - start;
}

}  // namespace testsupport
