#include "game/paths/SubPath.hpp"

#include "engine/core/Log.hpp"
#include "game/paths/PlatformHooks.hpp"

namespace Vantor {

PlatformHooks& PlatformHooks::Get() {
  static PlatformHooks hooks;  // made on first use, so hooks set from other files' static initialisers find it
  return hooks;
}

void SubPath::Init(engine::Object& platform) {
  parentPlatform.SetId(platform.id());
  const PlatformHooks& hooks = PlatformHooks::Get();
  engine::GameObject* start = connectStart.get();
  engine::GameObject* end = connectEnd.get();
  if (!start || !end) {
    engine::Log::Warning("A path crossing a platform has no waypoint on one side; the crossing keeps no course");
    return;
  }
  if (hooks.nearestNode) {
    startN = hooks.nearestNode(platform, start->transform().position());
    endN = hooks.nearestNode(platform, end->transform().position());
  }
  path->push_back((start->transform().position() + end->transform().position()) * 0.5f);
  SearchNewPath();
}

void SubPath::SearchNewPath() {
  const PlatformHooks& hooks = PlatformHooks::Get();
  engine::Object* platform = parentPlatform.GetObject();
  if (!platform || !hooks.searchPath) return;
  std::weak_ptr<SubPath> self = weak_from_this();
  hooks.searchPath(*platform, startN, endN, [self](std::vector<engine::Vec3> points) {
    if (std::shared_ptr<SubPath> subPath = self.lock()) subPath->SetPath(std::move(points));
  });
}

void SubPath::SetPath(std::vector<engine::Vec3> wpList) {
  path = std::make_shared<std::vector<engine::Vec3>>(std::move(wpList));
  onPathChangedE.Raise(this);
}

bool SubPath::IsNodeInPath(const engine::Vec3& nodePosition, float gridSize) const {
  for (const engine::Vec3& point : *path)
    if (engine::Vector::Distance(point, nodePosition) < 0.85f * gridSize) return true;
  return false;
}

}  // namespace Vantor
