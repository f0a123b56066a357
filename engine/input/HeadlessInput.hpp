#pragma once
// Drives the current world's input without a window (tests and headless runs). Each call takes effect at once,
// as an SDL event would: the next World::Step's game code sees it. Typical use:
//     HeadlessInput input;
//     input.PressMouse({100, 200}); world.Step(dt);   // down this frame
//     input.ReleaseMouse();         world.Step(dt);   // up this frame
// Holds no state of its own; any number may exist. Needs a current world with an input service (asserts otherwise).
#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace engine {

class HeadlessInput {
 public:
  HeadlessInput();

  /// Moves the mouse to a pixel position (drags the mouse's touch when the left button is held).
  void MoveMouse(const Vec2& position);
  /// Presses a mouse button (0 left, 1 right, 2 middle) where the mouse is / after moving it to `position`.
  void PressMouse(int button = 0);
  void PressMouse(const Vec2& position, int button = 0);
  void ReleaseMouse(int button = 0);
  /// Turns the wheel by notches (y > 0 scrolls up).
  void Scroll(const Vec2& notches);
  void Scroll(float notchesY) { Scroll(Vec2{0, notchesY}); }

  void KeyDown(Key key);
  void KeyUp(Key key);

  /// Puts finger `fingerId` (>= 0) down at a pixel position; moves it; lifts it where it is; or has the system
  /// take it away (Canceled).
  void TouchDown(int fingerId, const Vec2& position);
  void TouchMove(int fingerId, const Vec2& position);
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);

  /// Lifts every finger, key and button (as when the window loses focus).
  void ReleaseAll();
};

}  // namespace engine
