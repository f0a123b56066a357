#pragma once
// A person's hand on a level in a real window: taps with the mouse or a finger pushed through SDL's own event queue
// (one frame each), and the level interface's elements found by their path under the interface object. The window
// tests of the level build on it with their own moves.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

namespace testsupport {

struct LevelWindowPlayer {
  engine::World& world;
  /// Taps with a finger instead of the mouse.
  bool touch = false;
  /// Seconds of one frame.
  float frameSeconds = 1.0f / 60.0f;
  /// The finger that taps when touch is on.
  SDL_FingerID finger = 5;

  void Step();
  /// Frames until `done` answers true, at most `frames`; what `done` answers at the end.
  bool StepUntil(const std::function<bool()>& done, int frames = 900);
  /// Puts `e` on SDL's queue (a test failure when refused) and runs one frame.
  void Push(SDL_Event e);
  /// Press and release at a screen point (pixels, y up), one frame each.
  void Tap(engine::Vec2 at);
  /// The element at `path` ("Panel/Button") under the level interface's object; nullptr when there is none.
  engine::GameObject* Element(std::string_view path) const;
  /// The centre of that element's screen rectangle; (-1, -1) when there is no such element.
  engine::Vec2 CentreOf(std::string_view path) const;
  /// Taps the centre of the element (a test failure when there is none).
  void TapElement(std::string_view path);
  /// Where a world point shows on the screen through the main camera.
  static engine::Vec2 ScreenOf(const engine::Vec3& point);
};

/// Opens the 1280x720 window of a level test over `dataRoot`, with silent audio and no pictures cached from an
/// earlier window; false (SDL_GetError says why) when it cannot open.
bool OpenLevelWindow(const char* title, const char* dataRoot);
/// Forgets the cached resources and tables, shuts the audio and closes the window.
void CloseLevelWindow();
/// The name of a mouse-or-touch test parameter: "Touch" or "Mouse".
std::string MouseOrTouch(const ::testing::TestParamInfo<bool>& info);

}  // namespace testsupport
