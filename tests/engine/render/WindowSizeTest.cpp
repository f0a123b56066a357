// The window's size against the display, and the full-screen keys (F11, Alt+Enter) in a real window under a display.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Window.hpp"

using namespace engine;

namespace {

TEST(WindowSize, FitsTheDisplayKeepingItsShapeAndNeverGrows) {
  struct Case {
    Window::Size wanted, usable, fitted;
  };
  for (const Case& c : {
           Case{{1280, 720}, {1024, 600}, {972, 547}},    // a small netbook: 95% of its width, 16:9 kept
           Case{{1280, 720}, {2560, 1400}, {1280, 720}},  // a big display: as asked, not enlarged
           Case{{1280, 720}, {0, 0}, {1280, 720}},        // no display to ask
           Case{{1600, 1200}, {1920, 1040}, {1317, 988}},
       }) {
    const Window::Size fitted = Window::FitInside(c.wanted, c.usable);
    EXPECT_EQ(fitted, c.fitted) << c.usable.width << "x" << c.usable.height;
    EXPECT_LE(fitted.width, c.wanted.width);
  }
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

TEST(WindowSize, F11AndAltEnterToggleFullScreen) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display: window tests need one (scripts/test.sh runs them under xvfb-run)";
  ASSERT_TRUE(Window::Open("Vantor full screen test", 640, 360));
  EXPECT_FALSE(Window::isFullscreen());
  Window::Dispatch(Key(SDLK_F11));
  EXPECT_TRUE(Window::isFullscreen());
  Window::Dispatch(Key(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(Window::isFullscreen());
  Window::Dispatch(Key(SDLK_RETURN));
  EXPECT_FALSE(Window::isFullscreen()) << "Enter alone is no switch";
  Window::Close();
}

}  // namespace
