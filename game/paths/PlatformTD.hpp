#pragma once
// A build platform: a rectangle of the build grid that takes one tower. A platform that a path crosses is walkable
// and keeps one SubPath per crossing path, whose course runs over the platform's node grid. Only the crossing side
// so far (what PathTD::Init and the creeps ask); the grid, its towers and its marker come with the build manager.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "game/paths/NodeTD.hpp"
#include "game/paths/SubPath.hpp"

namespace Vantor {

class PathTD;

class PlatformTD : public engine::Component {
  ENGINE_COMPONENT(PlatformTD)
  /// One crossing per path that has a waypoint on this platform, in the order the paths registered.
  std::vector<std::shared_ptr<SubPath>> subPathList;
  /// A path crosses this platform (set by AddSubPath).
  bool walkable = false;
  /// The grid, row by row; empty until the platform is laid out.
  std::vector<NodeTD> nodeGraph;

  /// Marks the platform walkable and adds a crossing of `pathInstance` at its waypoint `wpID`, between the
  /// waypoints `startP` and `endP` (valid during the call; kept as weak handles). Answers the crossing's index.
  int AddSubPath(PathTD& pathInstance, int wpID, engine::GameObject* startP, engine::GameObject* endP);
  /// Crossing `ID`, or nullptr when there is none.
  SubPath* GetSubPath(int ID) const;
  /// The live course of crossing `ID` (the crossing's own list, replaced when the course changes); nullptr when
  /// there is no such crossing.
  std::shared_ptr<const std::vector<engine::Vec3>> GetSubPathPath(int ID) const;
  std::vector<NodeTD>& GetNodeGraph() { return nodeGraph; }
};

}  // namespace Vantor
