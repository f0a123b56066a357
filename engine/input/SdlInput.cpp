/*
 * Translates SDL events one at a time into the engine's own InputEvent form and posts them to the
 * current world's input service. HandleSdlEvent picks out the events that matter and uses the
 * helpers before it for keys, buttons, coordinates and finger numbers. A case that returns posts
 * nothing, while one that breaks reaches the single Post at the end. The finger table is one
 * static map for the whole process, not one per world: a finger going down claims a number,
 * lifting it gives the number back, and losing focus or entering the background empties the table.
 */
#include "engine/input/SdlInput.hpp"

#include <SDL2/SDL.h>

#include <map>
#include <utility>

#include "engine/input/Input.hpp"
#include "engine/input/InputService.hpp"
#include "engine/render/Screen.hpp"

namespace engine {
namespace Input {
namespace {

Key TranslateKey(SDL_Keycode code) {
  // The three range checks rely on Key listing its letters, digits and function keys in unbroken
  // runs in SDL's order. SDLK_c is SDLK_a + 2, so it gives Key::A + 2, which is Key::C; inserting
  // a value inside a run would shift the keys after it.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    // Keypad variants share the main key's value, so game code cannot tell the two apart.
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button closes panels like Escape
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_PLUS: case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKQUOTE: return Key::Backquote;
    default: return Key::None;
  }
}

// Returns -1 for a button the engine has no number for, such as a side button; the caller drops
// those events.
int TranslateButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return LeftButton;
    case SDL_BUTTON_RIGHT: return RightButton;
    case SDL_BUTTON_MIDDLE: return MiddleButton;
    default: return -1;
  }
}

// Window coordinates (points, y down) to screen pixels (y up).
Vec2 WindowToScreen(Uint32 windowId, int x, int y) {
  // The scale stays 1 when the window is unknown or reports a zero size, which also avoids
  // dividing by zero. For an 800x600 window on a 1600x1200 screen both factors are 2, so the point
  // (100, 50) becomes (200, 1200 - 100) = (200, 1100).
  float sx = 1, sy = 1;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
      sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
    }
  }
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL finger ids are large and device-specific; the game sees small numbers, the lowest free one per new finger.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int>& Fingers() {
  // Keyed by device and finger together, so equal finger ids on two devices stay separate.
  static std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
  return fingers;
}

// Only a finger going down may create an entry. A move or lift of a finger not in the table, for
// example after a focus loss cleared it, gives -1 and is ignored.
int FingerFor(SDL_TouchID device, SDL_FingerID finger, bool create) {
  auto& fingers = Fingers();
  auto it = fingers.find({device, finger});
  if (it != fingers.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  // Tries 0, 1, 2 and so on until no entry holds the number. With 0 and 2 in use it stops at 1;
  // the break leaves before the loop's increment, so id is still the free number.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [key, value] : fingers) taken = taken || value == id;
    if (!taken) break;
  }
  fingers[{device, finger}] = id;
  return id;
}

}  // namespace

void HandleSdlEvent(const SDL_Event& event) {
  InputService* input = InputService::Current();
  if (!input) return;
  InputEvent out;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      out.kind = InputEvent::Kind::MouseMove;
      out.position = WindowToScreen(event.motion.windowID, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      out.button = TranslateButton(event.button.button);
      if (out.button < 0) return;
      // The press happens where the button event says, even if no motion event came first.
      input->Post({InputEvent::Kind::MouseMove, WindowToScreen(event.button.windowID, event.button.x, event.button.y)});
      out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL reports reversed amounts when the direction is flipped, so multiplying by -1 gives
      // both modes the same sign. For a wheel event, position carries the scroll amount, not a
      // place.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.kind = InputEvent::Kind::Wheel;
      out.position = {event.wheel.preciseX * flip, event.wheel.preciseY * flip};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so holding a key posts a single KeyDown.
      if (event.key.repeat) return;
      out.key = TranslateKey(event.key.keysym.sym);
      if (out.key == Key::None) return;
      out.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      out.fingerId = FingerFor(event.tfinger.touchId, event.tfinger.fingerId, down);
      if (out.fingerId < 0) return;
      out.kind = down ? InputEvent::Kind::TouchDown
                      : event.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp : InputEvent::Kind::TouchMove;
      // SDL gives finger positions as fractions of the window with y down, so they scale straight
      // by the screen size instead of going through WindowToScreen. On a screen 1000 pixels high,
      // y = 0.25 becomes 750.
      out.position = {event.tfinger.x * static_cast<float>(Screen::width()),
                      (1.0f - event.tfinger.y) * static_cast<float>(Screen::height())};
      // Erased only after the number was looked up for this event; from here on a new finger can
      // take it.
      if (event.type == SDL_FINGERUP) Fingers().erase({event.tfinger.touchId, event.tfinger.fingerId});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      // The table is emptied along with the ReleaseAll, so a finger still resting on the screen
      // stays unreported until it touches down again.
      Fingers().clear();
      out.kind = InputEvent::Kind::ReleaseAll;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Fingers().clear();
      out.kind = InputEvent::Kind::ReleaseAll;
      break;
    default:
      return;
  }
  input->Post(out);
}

}  // namespace Input
}  // namespace engine
