#pragma once
// A platform service of a world (scenes, input, physics index, interface, renderer). A world is built with its
// services (see World's constructor) and owns them; it calls these hooks at fixed steps of each frame (the order of
// the steps is World::Step, written out in docs/architecture.md), each step visiting the services in the order the
// world was given them.
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class World;

class WorldService {
 public:
  virtual ~WorldService() = default;
  /// Start of the frame, before any game code: read the devices (the input polls the window).
  virtual void PollInput() {}
  /// Right after PollInput: the interface finds what each pointer is over and sends the pointer events, which may
  /// call game code (button actions).
  virtual void RoutePointers() {}
  /// After each fixed step's FixedUpdate calls.
  virtual void AfterFixedStep() {}
  /// After every LateUpdate: the interface lays itself out and queues its drawing.
  virtual void DrawInterface() {}
  /// After DrawInterface: draw the frame (the world, then the queued interface).
  virtual void Render() {}
  /// After deferred destruction: the last thing of the frame (scene switches, then the input's per-frame flags).
  virtual void EndFrame() {}
  /// Just before an object is freed (its components have had OnDestroy).
  virtual void OnObjectFreed(GameObject&) {}
};

/// Makes one service for a world that is being built (the world is already current).
using ServiceFactory = std::unique_ptr<WorldService> (*)(World& world);

/// The factory of a service type T, constructed from the world when it takes one (T(World&)), else by default.
template <class T>
std::unique_ptr<WorldService> MakeService(World& world) {
  if constexpr (std::is_constructible_v<T, World&>) {
    return std::make_unique<T>(world);
  } else {
    (void)world;
    return std::make_unique<T>();
  }
}

}  // namespace engine
