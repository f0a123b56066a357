#pragma once
// The world's two clocks, game time (scaled) and real time, each advanced once per frame.
namespace engine {

/// The clock state a world keeps; game code reads it through the Time functions below.
struct Clock {
  double gameTime = 0;        // seconds of game time since the world started
  double realTime = 0;        // seconds of real time since the world started
  double fixedTime = 0;       // game time of the last fixed step
  float deltaTime = 0;        // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a slow frame never advances game time by more than this
  long frameCount = 0;
  bool inFixedStep = false;
};

/// Read-only views of the current world's clock (and the two settings game code may change).
namespace Time {
/// Scaled seconds of this frame (the fixed step inside FixedUpdate).
float deltaTime();
float unscaledDeltaTime();
/// Game seconds since start (scaled; stands still at time scale 0).
float time();
/// Real seconds since start, whatever the time scale.
float realtimeSinceStartup();
float unscaledTime();
float timeScale();
/// 0 pauses game time; larger values run faster. Negative values are refused (set to 0).
void SetTimeScale(float scale);
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
long frameCount();
}  // namespace Time

}  // namespace engine
