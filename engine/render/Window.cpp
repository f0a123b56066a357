/*
 * Owns the single SDL window and its renderer, both held in gState, and passes SDL events on to
 * registered listeners. Open creates the pair or undoes its partial work; Close runs onClose and
 * then takes them down. PollEvents drains the SDL queue into Dispatch, which first updates the
 * quit, full-screen and Screen size state and then calls the listeners, so they see the new state.
 * A null window in gState is the test for "not open".
 */
#include "engine/render/Window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/WindowState.hpp"

namespace engine {
namespace {
struct Listener {
  int handle;
  Window::EventListener callback;
};
std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}
int gNextHandle = 1;
WindowState gState;
}  // namespace

WindowState& WindowState::Get() { return gState; }

namespace Window {

int AddEventListener(EventListener listener) {
  int handle = gNextHandle++;
  Listeners().push_back({handle, std::move(listener)});
  return handle;
}

void RemoveEventListener(int handle) {
  for (auto& l : Listeners())
    if (l.handle == handle) l.callback = nullptr;  // compacted after delivery, so removal inside a listener is safe
}

// The desktop's habit: F11, or Alt with Enter, switches full screen.
bool IsFullscreenKey(const SDL_Event& event) {
  // The type test comes first because SDL_Event is a union and its key part is valid only for key
  // events. Repeats are ignored, or holding the key would flip the mode back and forth.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
}

void Dispatch(const SDL_Event& event) {
  if (event.type == SDL_QUIT) gState.quitRequested = true;
  if (IsFullscreenKey(event)) SetFullscreen(!isFullscreen());
  if (event.type == SDL_WINDOWEVENT && gState.window &&
      (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
    int w = 0, h = 0;
    // Asks the renderer instead of using the event's numbers: on a high-DPI display the output in
    // pixels can be larger than the window size in screen coordinates.
    if (gState.renderer && SDL_GetRendererOutputSize(gState.renderer, &w, &h) == 0) Screen::SetSize(w, h);
  }
  auto& listeners = Listeners();
  // Listeners added during delivery get the next event, not this one.
  size_t count = listeners.size();
  // Walks by index because a listener may call AddEventListener, and that push_back can move the
  // vector's storage.
  for (size_t i = 0; i < count; ++i) {
    if (!listeners[i].callback) continue;
    auto callback = listeners[i].callback;  // a copy: the listener may remove itself while running
    callback(event);
  }
  std::erase_if(listeners, [](const Listener& l) { return !l.callback; });
}

void PollEvents() {
  if (!gState.window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
}

bool Open(const std::string& title, int width, int height) {
  if (gState.window) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("Window: no display available ({})", SDL_GetError());
    return false;
  }
  gState.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!gState.window) {
    Log::Error("Window: cannot create the window ({})", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  gState.renderer = SDL_CreateRenderer(gState.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!gState.renderer) gState.renderer = SDL_CreateRenderer(gState.window, -1, SDL_RENDERER_SOFTWARE);
  if (!gState.renderer) {
    Log::Error("Window: cannot create a renderer ({})", SDL_GetError());
    // Undone in reverse order of creation; with the window null again, a later Open can retry.
    SDL_DestroyWindow(gState.window);
    gState.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_SetRenderDrawBlendMode(gState.renderer, SDL_BLENDMODE_BLEND);
  int w = width, h = height;
  SDL_GetRendererOutputSize(gState.renderer, &w, &h);
  Screen::SetSize(w, h);
  // A quit left over from an earlier window would otherwise end the new one's loop at once.
  gState.quitRequested = false;
  return true;
}

// Takes the smaller of the two axis ratios, capped at 1. For 1280x720 in 1024x768 the ratios are
// 972.8 / 1280 = 0.76 and 729.6 / 720 = 1.01, so the scale is 0.76 and truncation gives 972x547.
Size FitInside(Size wanted, Size usable) {
  if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
  const double room = 0.95;
  const double scale = std::min({1.0, room * usable.width / wanted.width, room * usable.height / wanted.height});
  return {static_cast<int>(wanted.width * scale), static_cast<int>(wanted.height * scale)};
}

Size FitToDisplay(Size wanted) {
  // SDL counts subsystem starts, so this pair works before Open and leaves an open window's video
  // running.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return wanted;
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return known ? FitInside(wanted, {usable.w, usable.h}) : wanted;
}

Size size() {
  Size result;
  if (gState.window) SDL_GetWindowSize(gState.window, &result.width, &result.height);
  return result;
}

void SetFullscreen(bool on) {
  if (!gState.window) return;
  if (SDL_SetWindowFullscreen(gState.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("Window: cannot switch full screen ({})", SDL_GetError());
  int w = 0, h = 0;
  if (gState.renderer && SDL_GetRendererOutputSize(gState.renderer, &w, &h) == 0) Screen::SetSize(w, h);
}

bool isFullscreen() {
  return gState.window && (SDL_GetWindowFlags(gState.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Close() {
  if (!gState.window) return;
  // Runs while the renderer still exists, because destroying the renderer also frees its textures.
  if (gState.onClose) gState.onClose();
  SDL_DestroyRenderer(gState.renderer);
  SDL_DestroyWindow(gState.window);
  gState.renderer = nullptr;
  gState.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool isOpen() { return gState.window != nullptr; }
bool quitRequested() { return gState.quitRequested; }

void RequestQuit() {
  if (!isOpen()) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Goes through the queue instead of setting the flag, so listeners receive the SDL_QUIT too.
  SDL_PushEvent(&quit);
}

}  // namespace Window
}  // namespace engine
