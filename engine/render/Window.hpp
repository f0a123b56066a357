#pragma once
// The game window (SDL2) and the delivery of its input events. There is at most one window per process. While a
// window is open, the input service polls SDL events once at the start of each frame (its PollInput hook, before
// any game code) and hands every event, in order, to each registered listener. Listeners that keep per-frame state
// ("pressed this frame") clear it in their own EndFrame hook.
#include <functional>
#include <string>

#include "engine/render/SdlForward.hpp"

namespace engine {
namespace Window {

using EventListener = std::function<void(const SDL_Event&)>;

/// Registers a listener for every SDL event the window polls; answers a handle for RemoveEventListener. Listeners may
/// be registered before any window exists and survive windows and worlds; remove yours before it is destroyed.
int AddEventListener(EventListener listener);
/// Stops delivery to a listener (safe to call from inside a listener, and with an unknown handle).
void RemoveEventListener(int handle);

/// Opens the window (resizable, high-DPI aware); false with a logged error when there is no display. 1280x720 default.
bool Open(const std::string& title, int width = 1280, int height = 720);
/// A window size in screen coordinates.
struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};
/// `wanted` shrunk, keeping its shape, to fit `usable` less a margin of 5% (for the title bar and the edges); never
/// enlarged; a usable area that is not positive leaves it as it is.
Size FitInside(Size wanted, Size usable);
/// FitInside the usable area of the main display (the asked size when there is no display to ask).
Size FitToDisplay(Size wanted);
/// The open window's size in screen coordinates; {0, 0} without a window.
Size size();
/// Full screen at the desktop's resolution, or back to the window. F11 and Alt+Enter toggle it.
void SetFullscreen(bool on);
bool isFullscreen();
/// Closes the window if open.
void Close();
bool isOpen();
/// True once the user asked to close the window (SDL_QUIT); the app ends its loop on it.
bool quitRequested();
/// Asks an open window to close as the user would: quitRequested() turns true once the next poll delivers it.
/// Does nothing without a window.
void RequestQuit();
/// Polls every pending SDL event and delivers it to the listeners (the input service calls this each frame).
void PollEvents();
/// Delivers one event to the listeners as if polled (tests).
void Dispatch(const SDL_Event& event);

}  // namespace Window
}  // namespace engine
