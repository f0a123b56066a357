/*
 * Builds SDL events from zeroed structs and turns the engine's upward y into the window's downward
 * y. Mouse events carry whole pixels and finger events fractions of the screen, so both read
 * engine::Screen's size at the moment they are built.
 */
#include "WindowEvents.hpp"

#include <cstdlib>

#include "engine/render/Screen.hpp"

namespace testsupport {

namespace {
// With a height of 720, a screen y of 700 becomes 20; the cast drops any fraction.
int WindowY(float screenY) { return static_cast<int>(static_cast<float>(engine::Screen::height()) - screenY); }
}  // namespace

bool DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

SDL_Event MouseButton(Uint32 type, engine::Vec2 screen) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(screen.x);
  e.button.y = WindowY(screen.y);
  return e;
}

SDL_Event MouseMotion(engine::Vec2 screen) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = static_cast<int>(screen.x);
  e.motion.y = WindowY(screen.y);
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, engine::Vec2 screen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = screen.x / static_cast<float>(engine::Screen::width());
  // At a height of 720, a y of 180 gives 0.75, three quarters down from the top.
  e.tfinger.y = 1.0f - screen.y / static_cast<float>(engine::Screen::height());
  return e;
}

SDL_Event Wheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.preciseY = static_cast<float>(notches);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return e;
}

// SDL_PushEvent answers 0 for a filtered event and a negative number on error, so both count as
// refused.
bool Push(SDL_Event event) { return SDL_PushEvent(&event) == 1; }

}  // namespace testsupport
