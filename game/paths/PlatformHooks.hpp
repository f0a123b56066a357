#pragma once
// What a path asks of the walkable build platforms it crosses. The platforms (with their grid and path finder)
// set these when they exist; until then every hook is unset and a waypoint on the platform layer is treated as a
// plain point. Platforms are passed as engine objects so that paths and creeps keep only weak handles to them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace Vantor {

class PathTD;

struct PlatformHooks {
  /// The platform component of a waypoint object on the platform layer; nullptr when it has none.
  std::function<engine::Object*(engine::GameObject& waypoint)> findPlatform;
  /// The platform's AddSubPath: marks it walkable, makes a sub path for `path` crossing at waypoint `wpID` between
  /// `startP` and `endP`, and answers its index in the platform's list (-1 when refused).
  std::function<int(engine::Object& platform, PathTD& path, int wpID, engine::GameObject* startP,
                    engine::GameObject* endP)>
      addSubPath;
  /// The live course of sub path `id` of the platform (shared, replaced when the course changes); nullptr if none.
  std::function<std::shared_ptr<const std::vector<engine::Vec3>>(engine::Object& platform, int id)> getSubPathPath;
  /// Index of the platform's grid node nearest to `point` in its node graph; -1 when it has none.
  std::function<int(engine::Object& platform, const engine::Vec3& point)> nearestNode;
  /// Searches a course from node to node over the platform's graph; `done` gets the points, within the call or in a
  /// later frame. `done` may be called after the asker is gone, so it must hold only weak references.
  std::function<void(engine::Object& platform, int startN, int endN,
                     std::function<void(std::vector<engine::Vec3>)> done)>
      searchPath;
  /// Edge of one grid cell in world units (the build manager's grid size).
  std::function<float()> gridSize;

  /// The process-wide hooks.
  static PlatformHooks& Get();
};

}  // namespace Vantor
