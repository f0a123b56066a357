#pragma once
// Events for tests that drive a real window through SDL's own event queue, as the desktop delivers clicks, touches
// and the wheel. Screen points are the engine's (pixels, y up); the events carry window coordinates (y down) and,
// for fingers, the window's 0..1 fractions. Linked with SDL by the test programs that open a window.
#include <SDL2/SDL.h>

#include "engine/core/Math.hpp"

namespace testsupport {

/// Whether a display is there to open a window on (X or Wayland); window tests skip without one.
bool DisplayPresent();

/// A left button press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP) at a screen point.
SDL_Event MouseButton(Uint32 type, engine::Vec2 screen);
/// The mouse moving to a screen point with the left button held.
SDL_Event MouseMotion(engine::Vec2 screen);
/// A finger going down, moving or lifting (SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP) at a screen point.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, engine::Vec2 screen);
/// The wheel turned by whole notches (positive away from the user).
SDL_Event Wheel(int notches);
/// A key going down (SDL_KEYDOWN) or up (SDL_KEYUP).
SDL_Event Key(Uint32 type, SDL_Keycode key);

/// Puts the event on SDL's queue; false when the queue refused it (SDL_GetError says why).
bool Push(SDL_Event event);

}  // namespace testsupport
