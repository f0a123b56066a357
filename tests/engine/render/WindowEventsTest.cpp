/*
 * Feeds hand-made SDL events straight into Window::Dispatch and checks what the listeners receive,
 * so no window has to be opened. Listeners are registered on Window itself, not on an object owned
 * by a test. Their lambdas capture test locals by reference, so each test removes its listeners
 * before those locals go away.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Window.hpp"

using namespace engine;

namespace {

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

TEST(WindowEvents, EveryListenerGetsEveryEventInOrder) {
  std::vector<int> seen;
  int a = Window::AddEventListener([&](const SDL_Event& e) { seen.push_back(e.key.keysym.sym); });
  int b = Window::AddEventListener([&](const SDL_Event& e) { seen.push_back(-e.key.keysym.sym); });
  Window::Dispatch(KeyDown(1));
  Window::Dispatch(KeyDown(2));
  // The second listener negates the key, so the sign shows who was called: both get event 1, in
  // order of registration, before event 2.
  EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, -2}));
  Window::RemoveEventListener(a);
  Window::Dispatch(KeyDown(3));
  EXPECT_EQ(seen.back(), -3);
  EXPECT_EQ(seen.size(), 5u);
  Window::RemoveEventListener(b);
  Window::RemoveEventListener(12345);  // unknown handles are ignored
}

TEST(WindowEvents, ListenerMayRemoveItselfOrAddAnotherWhileRunning) {
  int calls = 0, lateCalls = 0, late = 0;
  int self = 0;
  // The lambda captures self by reference because the handle is assigned only once
  // AddEventListener returns.
  self = Window::AddEventListener([&](const SDL_Event&) {
    ++calls;
    Window::RemoveEventListener(self);
    late = Window::AddEventListener([&](const SDL_Event&) { ++lateCalls; });
  });
  Window::Dispatch(KeyDown(1));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lateCalls, 0) << "added during delivery: starts with the next event";
  Window::Dispatch(KeyDown(2));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lateCalls, 1);
  Window::RemoveEventListener(late);
}

TEST(WindowEvents, QuitEventIsRemembered) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Window::Dispatch(quit);
  EXPECT_TRUE(Window::quitRequested());
}

TEST(WindowEvents, NoWindowWithoutADisplay) {
  EXPECT_FALSE(Window::isOpen());
  Window::PollEvents();  // harmless without a window
}

}  // namespace
