/*
 * Keeps the course of one crossing over a platform: Init fixes the entry and exit nodes,
 * SearchNewPath asks PathFinder for a way between them, and SetPath stores the answer and raises
 * the change event. Init must come first, since a search without a platform or nodes returns at
 * once.
 */
#include "game/paths/SubPath.hpp"

#include "engine/core/Log.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PlatformTD.hpp"

namespace Vantor {

void SubPath::Init(PlatformTD& platform) {
  parentPlatform = &platform;
  engine::GameObject* start = connectStart.get();
  engine::GameObject* end = connectEnd.get();
  if (!start || !end) {
    engine::Log::Warning("A path crossing a platform has no waypoint on one side; the crossing keeps no course");
    return;
  }
  startN = PathFinder::GetNearestNode(start->transform().position(), platform.GetNodeGraph());
  endN = PathFinder::GetNearestNode(end->transform().position(), platform.GetNodeGraph());
  // Gives readers a first point until a search answers: ends at x 0 and 4 yield x 2.
  path->push_back((start->transform().position() + end->transform().position()) * 0.5f);
  if (startN < 0 || endN < 0) {
    engine::Log::Error("Platform {} has no walkable node to cross on; its crossing keeps the midpoint as its course",
                       platform.gameObject()->name());
    return;
  }
  SearchNewPath();
}

void SubPath::SearchNewPath() {
  PlatformTD* platform = parentPlatform.get();
  if (!platform || startN < 0 || endN < 0) return;
  // A weak handle, so a pending search neither keeps a dropped crossing alive nor writes to it.
  std::weak_ptr<SubPath> self = weak_from_this();
  PathFinder::GetPath(startN, endN, *platform, [self](std::vector<engine::Vec3> points) {
    std::shared_ptr<SubPath> subPath = self.lock();
    if (!subPath) return;
    // Every user of a course reads its first point, so a crossing left without a way keeps the course it had.
    if (points.empty()) {
      engine::Log::Warning("A crossing found no way across its platform; it keeps its previous course");
      return;
    }
    subPath->SetPath(std::move(points));
  });
}

void SubPath::SetPath(std::vector<engine::Vec3> wpList) {
  // Replaces the list instead of editing it, so holders of the old pointer keep an unchanged
  // course.
  path = std::make_shared<std::vector<engine::Vec3>>(std::move(wpList));
  onPathChangedE.Raise(this);
}

// Tests the course's points, not the stretches between them; with gridSize 2 the distance must be
// below 1.7.
bool SubPath::IsNodeInPath(const engine::Vec3& nodePosition, float gridSize) const {
  for (const engine::Vec3& point : *path)
    if (engine::Vector::Distance(point, nodePosition) < 0.85f * gridSize) return true;
  return false;
}

}  // namespace Vantor
