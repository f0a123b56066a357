/*
 * Looks up the running world's clock on each access, so no time is stored here and a world must
 * exist first. While inFixedStep is set, deltaTime and time answer with the fixed step's values.
 */
#include "engine/core/Time.hpp"

#include <cassert>

#include "engine/core/World.hpp"

namespace engine::Time {
namespace {
Clock& Current() {
  World* world = World::current();
  assert(world && "no world is running");
  return world->clock();
}
}  // namespace

float deltaTime() {
  const Clock& c = Current();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return Current().unscaledDeltaTime; }
float time() {
  const Clock& c = Current();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.gameTime);
}
float realtimeSinceStartup() { return static_cast<float>(Current().realTime); }
float unscaledTime() { return static_cast<float>(Current().realTime); }
float timeScale() { return Current().timeScale; }
void SetTimeScale(float scale) { Current().timeScale = scale < 0 ? 0 : scale; }
float fixedDeltaTime() { return Current().fixedDeltaTime; }
// A step of 0.0001 s or less is ignored and the previous one stays.
void SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0001f) Current().fixedDeltaTime = seconds;
}
long frameCount() { return Current().frameCount; }

}  // namespace engine::Time
