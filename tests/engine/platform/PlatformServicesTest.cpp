/*
 * Checks that a world built from the platform's service set is complete as soon as it is
 * constructed. The first test reads the world's services back and compares them with a fixed list
 * before any frame has run. The second relies on the same promise: it builds a small interface and
 * places the mouse first, then steps once, so pointer routing has to work within that single
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using namespace engine;

TEST(PlatformServices, EveryServiceExistsFromTheWorldsConstructionInTheDocumentedOrder) {
  World world{PlatformServices()};
  const std::vector<WorldService*> services = world.Services();
  const std::vector<WorldService*> documented = {world.GetService<SceneService>(), world.GetService<InputService>(),
                                                 world.GetService<PhysicsWorld>(), world.GetService<EventSystem>(),
                                                 world.GetService<RenderService>(), world.GetService<PreloadService>()};
  for (WorldService* service : documented) EXPECT_NE(service, nullptr);
  // Comparing whole vectors of pointers checks the order and the count together, so an extra
  // service fails here as well as a misplaced one.
  EXPECT_EQ(services, documented);
  EXPECT_EQ(world.clock().frameCount, 0) << "before any frame";
}

TEST(PlatformServices, AnElementMadeBeforeTheFirstFrameIsUnderThePointerInThatFrame) {
  // The interface and the input are there before the first object, so the first frame already routes pointers.
  Screen::SetSize(1280, 720);
  World world{PlatformServices()};
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = world.CreateObject("Panel");
  panel->SetParent(canvas, false);
  panel->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  panel->AddComponent<Image>();
  HeadlessInput input;
  // (640, 360) is the centre of the 1280 x 720 screen, which the panel, left at its default place,
  // has to cover.
  input.MoveMouse({640, 360});
  world.Step(1.0f / 60);
  EXPECT_EQ(EventSystem::Of(world).hoveredElement(Input::MousePointerId), panel);
}

}  // namespace
