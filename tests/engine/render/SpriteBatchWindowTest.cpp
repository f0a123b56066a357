// Sprites batched by texture draw the same picture as sprites drawn one by one, on a renderer that batches (SDL's
// OpenGL renderer in a window; SDL's software renderer never batches, so the off-screen picture tests cover the
// other path).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestData.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/render/WindowState.hpp"

using namespace engine;
using rendertest::TempData;

namespace {

// Mesa's GL driver is unloaded before the leak check, which then reports its one-off allocations as leaks of an
// unknown module (nothing to suppress by name): under AddressSanitizer this test does not open a GL window.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

std::vector<Uint8> WindowPicture() {
  SDL_Renderer* sdl = WindowState::Get().renderer;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  std::vector<Uint8> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  return pixels;
}

TEST(SpriteBatchWindow, BatchedSpritesDrawTheSamePictureAsOneByOne) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display: window tests need one (scripts/test.sh runs them under xvfb-run)";
  if (kLeakChecked) GTEST_SKIP() << "GL window left out under AddressSanitizer (its driver's allocations read as leaks)";
  // This test is about the batching renderer, whatever the rest of the suite asks for.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string before = asked ? asked : "";
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
  const bool opened = Window::Open("Vantor sprite batch test", 640, 360);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, asked ? before.c_str() : nullptr, SDL_HINT_OVERRIDE);
  ASSERT_TRUE(opened);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(WindowState::Get().renderer, &info);
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    Window::Close();
    GTEST_SKIP() << "no OpenGL renderer here: nothing batches";
  }
  {
    TempData data;
    World world{PlatformServices()};
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Black();
    const std::string halves = data.TwoColourImage("halves", 40, 60, {250, 30, 30, 255}, {30, 30, 250, 200});
    const std::string solid = data.SolidImage("solid", 50, 50, {20, 240, 60, 255});
    // Runs of one texture broken by the other, mirrored and upside-down ones, tints, a turned one (drawn alone),
    // a hidden one, one under a mirrored parent, and overlaps within a run and across runs.
    struct Placed {
      Vec3 position;
      int order;
      bool useSolid, flipX, flipY, turned, hidden, mirroredParent;
      Color tint;
    };
    const Placed placed[] = {
        {{-3, 1, 0}, 0, false, false, false, false, false, false, Color::White()},
        {{-2.8f, 1.1f, 0}, 0, false, true, false, false, false, false, {1, 0.5f, 0.5f, 1}},
        {{-2.6f, 1.2f, 0}, 0, false, false, true, false, false, false, {1, 1, 1, 0.5f}},
        {{-2.5f, 1, 0}, 0, true, false, false, false, false, false, Color::White()},
        {{-2.4f, 0.9f, 0}, 0, false, false, false, false, false, false, Color::White()},
        {{0, 0, 0}, 1, false, false, false, true, false, false, Color::White()},
        {{0.2f, 0.1f, 0}, 1, false, false, false, false, false, false, Color::White()},
        {{1, -1, 0}, 2, false, false, false, false, true, false, Color::White()},
        {{1.1f, -1, 0}, 2, false, false, false, false, false, true, {0.2f, 1, 1, 1}},
        {{3, 2, 0}, 3, true, true, true, false, false, false, {1, 1, 1, 0.7f}},
    };
    GameObject* mirror = world.CreateObject("Mirror");
    mirror->transform().SetLocalScale({-1, 1, 1});
    for (const Placed& p : placed) {
      GameObject* object = world.CreateObject("Sprite");
      if (p.mirroredParent) object->SetParent(mirror, false);
      object->transform().SetPosition(p.position);
      if (p.turned) object->transform().SetEulerAngles({0, 0, 30});
      auto* sprite = object->AddComponent<SpriteRenderer>();
      sprite->sprite = p.useSolid ? solid : halves;
      sprite->sortingOrder = p.order;
      sprite->flipX = p.flipX;
      sprite->flipY = p.flipY;
      sprite->color = p.tint;
      sprite->SetEnabled(!p.hidden);
    }
    RenderService& renderer = RenderService::Of(world);
    renderer.UseSpriteBatches(true);
    world.Step(1.0f / 60);
    const std::vector<Uint8> batched = WindowPicture();
    renderer.UseSpriteBatches(false);
    world.Step(1.0f / 60);
    const std::vector<Uint8> alone = WindowPicture();
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
      differing += batched[i] != alone[i];
      lit += i % 4 != 3 && alone[i] != 0;
    }
    EXPECT_GT(lit, 0u) << "the sprites drew nothing";
    EXPECT_EQ(differing, 0u) << "bytes that differ between the batched and the one-by-one picture";
  }
  Window::Close();
}

}  // namespace
