#pragma once
// One path's crossing of one walkable platform: the course the path finder chose around the towers built there.
// Made by the platform's AddSubPath and owned by the platform's list (shared, so that a search finishing in a later
// frame can tell whether its sub path still exists). Every new course is announced through onPathChangedE.
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class PathTD;
class PlatformTD;

class SubPath : public std::enable_shared_from_this<SubPath> {
 public:
  /// Raised each time any sub path receives a new course; the pointer is valid during the call only.
  static inline engine::Event<SubPath*> onPathChangedE;

  /// The path this crossing belongs to.
  engine::Ref<PathTD> parentPath;
  /// The platform crossed (set by Init).
  engine::Ref<PlatformTD> parentPlatform;
  /// Index of the platform's waypoint in the parent path.
  int wpIDPlatform = -1;
  /// The waypoints before and after the platform.
  engine::Ref<engine::GameObject> connectStart;
  engine::Ref<engine::GameObject> connectEnd;
  /// Indices, in the platform's node graph, of the nodes nearest connectStart and connectEnd (-1: none).
  int startN = -1;
  int endN = -1;
  /// The current course across the platform; replaced as a whole on every change, so holders of the old one keep
  /// a consistent list.
  std::shared_ptr<std::vector<engine::Vec3>> path = std::make_shared<std::vector<engine::Vec3>>();

  /// Finds the end nodes on `platform`, takes the midpoint of the two connections as a provisional course and asks
  /// for a real one. A platform with no walkable node logs an error and keeps the midpoint.
  void Init(PlatformTD& platform);
  /// Asks the platform's path finder for a course from startN to endN; SetPath receives it (now or later). A search
  /// that finds no way leaves the current course as it is (and logs a warning).
  void SearchNewPath();
  /// Takes `wpList` as the new course and raises onPathChangedE(this).
  void SetPath(std::vector<engine::Vec3> wpList);
  /// Some point of the course lies closer than 0.85 grid cells to the node's position.
  bool IsNodeInPath(const engine::Vec3& nodePosition, float gridSize) const;
};

}  // namespace Vantor
