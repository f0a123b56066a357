/*
 * Keeps the list of attacker paths and compares them for each query. Awake fills the list once;
 * every query then asks each path still existing for its own nearest point or node and keeps the
 * path with the smallest distance. The geometry itself is left to PathTD.
 */
#include "game/paths/Path_Manager.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/paths/PathTD.hpp"

namespace Vantor {

void Path_Manager::Awake() {
  Instance = this;
  // A snapshot: paths created later do not enter it, and paths destroyed since remain as empty
  // references, which is why the queries skip null entries.
  EnemyPaths = FindEnemyPaths();
}

void Path_Manager::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("TowerPathName", TowerPathName);
}

std::vector<engine::Ref<PathTD>> Path_Manager::FindEnemyPaths() const {
  std::vector<engine::Ref<PathTD>> paths;
  // Made by the first path as it wakes: the paths after it in the scene are not active yet, but count.
  for (PathTD* path : FindAllInScene<PathTD>())
    if (path->gameObject()->name() != TowerPathName) paths.emplace_back(path);
  return paths;
}

engine::Vec3 Path_Manager::GetClosestPointOnPath(const engine::Vec3& targetPosition,
                                                 engine::Vec3& returnLineVector) const {
  engine::Vec3 result = engine::Vector::zero;
  returnLineVector = engine::Vector::zero;
  float best = engine::Mathf::Infinity;
  for (const auto& ref : EnemyPaths) {
    PathTD* path = ref.get();
    if (!path) continue;
    engine::Vec3 direction;
    // A path with fewer than two waypoints answers with its own position and a zero direction, and
    // competes with that.
    engine::Vec3 point = path->GetClosestPointOnPath(targetPosition, direction);
    float d = engine::Vector::Distance(targetPosition, point);
    if (d < best) {
      best = d;
      result = point;
      returnLineVector = direction;
    }
  }
  return result;
}

PathTD* Path_Manager::GetClosestPath(const engine::Vec3& targetPosition) const {
  PathTD* closest = nullptr;
  float best = engine::Mathf::Infinity;
  for (const auto& ref : EnemyPaths) {
    PathTD* path = ref.get();
    if (!path) continue;
    engine::Vec3 direction;
    float d = engine::Vector::Distance(targetPosition, path->GetClosestPointOnPath(targetPosition, direction));
    // The first existing path is taken whatever its distance, so a null result means that no path
    // exists.
    if (!closest || d < best) {
      closest = path;
      best = d;
    }
  }
  if (!closest) engine::Log::Warning("Path_Manager: the scene has no attacker path");
  return closest;
}

std::vector<engine::Vec3> Path_Manager::GetClosestEnemyPath(const engine::Vec3& targetPosition,
                                                            bool pathDirectionForward) const {
  PathTD* closest = nullptr;
  int closestIndex = 0;
  float best = engine::Mathf::Infinity;
  for (const auto& ref : EnemyPaths) {
    PathTD* path = ref.get();
    if (!path) continue;
    int nodeIndex = 0;
    // Measured to the node the path answers, which is already one step on, not to its nearest
    // waypoint: waypoints at x = 0, 10, 20 and a target at 11, walked forward, give node 2 and a
    // distance of 9.
    float d = engine::Vector::Distance(targetPosition,
                                       path->GetClosestNodeOnPath(targetPosition, pathDirectionForward, nodeIndex));
    if (d < best) {
      closest = path;
      closestIndex = nodeIndex;
      best = d;
    }
  }
  return closest ? closest->GetPathInDirection(closestIndex, pathDirectionForward) : std::vector<engine::Vec3>{};
}

}  // namespace Vantor
