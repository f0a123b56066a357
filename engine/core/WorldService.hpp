#pragma once
// A platform service attached to a world (physics index, input, renderer, audio, scenes). The world calls these
// hooks at fixed points of each frame, in the order the services were added.
namespace engine {

class GameObject;

class WorldService {
 public:
  virtual ~WorldService() = default;
  /// Start of the frame, before any game code (input polling).
  virtual void BeginFrame() {}
  /// After each fixed step's FixedUpdate calls.
  virtual void AfterFixedStep() {}
  /// After LateUpdate: draw.
  virtual void Render() {}
  /// After deferred destruction: the last thing of the frame (scene switches).
  virtual void EndFrame() {}
  /// Just before an object is freed (its components have had OnDestroy).
  virtual void OnObjectFreed(GameObject&) {}
};

}  // namespace engine
