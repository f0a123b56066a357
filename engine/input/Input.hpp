#pragma once
// What the player is pressing, touching and pointing at, as a snapshot per frame. Reads the current world's
// InputService; with no world everything reads as idle. Screen positions are pixels, origin bottom-left, y up.
//
// A change that happens between two frames (an SDL event, or a HeadlessInput call in a test) is seen by the next
// frame's game code; "Down"/"Up"/Began/Ended hold for exactly one frame. A press and release within one frame are
// spread over two frames so that neither is lost.
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"

namespace engine {
namespace Input {

/// Mouse buttons for GetMouseButton*.
inline constexpr int LeftButton = 0;
inline constexpr int RightButton = 1;
inline constexpr int MiddleButton = 2;
/// The pointer id of the mouse (and of the touch the left mouse button makes).
inline constexpr int MousePointerId = -1;

/// Number of touches this frame, the one made by the left mouse button included.
int touchCount();
/// Touch number `index` (0 <= index < touchCount(), in the order the fingers went down); out of range is a
/// programmer mistake (asserts; answers an Ended touch with finger id -2 in release builds).
Touch GetTouch(int index);
/// Whether touch screens' fingers are being reported (true once any real finger event arrived).
bool touchSupported();

/// Whether a mouse has been used (any mouse event arrived); a phone's touches never count as a mouse.
bool mousePresent();
/// Last known mouse position in pixels.
Vec2 mousePosition();
/// Pixels the mouse moved since the last frame.
Vec2 mouseDelta();
/// Whether the mouse button (0 left, 1 right, 2 middle) is held this frame.
bool GetMouseButton(int button);
/// Whether it went down / up this frame.
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// Wheel movement this frame, in notches: y > 0 away from the player (scroll up), x > 0 to the right.
Vec2 mouseScrollDelta();

/// Whether the key is held this frame / went down this frame / went up this frame.
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
/// Any key or mouse button held / gone down this frame.
bool anyKey();
bool anyKeyDown();

/// A named axis in -1..1: "Horizontal" (left/right arrows, A/D), "Vertical" (down/up arrows, S/W),
/// "Mouse X" / "Mouse Y" (mouse movement this frame in pixels x 0.1, unbounded),
/// "Mouse ScrollWheel" (wheel notches up this frame x 0.1, unbounded). Keyboard axes move towards the pressed
/// direction at 3 units a second of real time and snap to 0 when reversed; an unknown name logs an error once
/// and answers 0.
float GetAxis(std::string_view axisName);
/// Like GetAxis without smoothing: keyboard axes are exactly -1, 0 or 1.
float GetAxisRaw(std::string_view axisName);

/// With no finger on the screen, the left mouse button also makes a touch with finger id -1 (on by default; a
/// setting of the current world's input).
void SetMouseActsAsTouch(bool value);
bool mouseActsAsTouch();

}  // namespace Input
}  // namespace engine
