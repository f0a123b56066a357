#pragma once
// The services a game world is built with, in the order every step of the frame visits them:
//   1. SceneService   scene switches (EndFrame: first, so the switch still sees the frame's input)
//   2. InputService   polls the window (PollInput); ends the frame's Down/Up flags (EndFrame, after the switch)
//   3. PhysicsWorld   the collider index (follows objects as they are freed)
//   4. EventSystem    the interface: pointer routing (RoutePointers), layout and drawing (DrawInterface)
//   5. RenderService  draws the world, then the interface (Render)
//   6. PreloadService loads the next scene's resources a slice at a time (EndFrame, after the switch)
// The same list serves a window and a headless run: without a window nothing is polled or drawn.
//     engine::World world(engine::PlatformServices());
// Header only: it names a service of every module, so it belongs to whoever links the whole engine (the app, tests).
#include <vector>

#include "engine/core/WorldService.hpp"
#include "engine/input/InputService.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/preload/PreloadService.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/SceneService.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

/// The factories of the engine's services, in the order above; pass them to World's constructor.
inline std::vector<ServiceFactory> PlatformServices() {
  return {&MakeService<SceneService>, &MakeService<InputService>, &MakeService<PhysicsWorld>,
          &MakeService<EventSystem>, &MakeService<RenderService>, &MakeService<PreloadService>};
}

}  // namespace engine
