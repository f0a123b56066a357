/*
 * Manages a build platform and, when a path crosses it, the grid of nodes that creeps' courses run
 * over. AddSubPath marks the platform walkable and must come before Init, which makes the grid and
 * sets up the sub paths only for walkable platforms. Building a tower blocks one node and searches
 * new courses for the sub paths it touches; the node index BuildTower returns goes back to
 * UnbuildTower to free it. NodeToBlock and LeavesAWayThrough let a caller test a build beforehand
 * without changing the grid.
 */
#include "game/paths/PlatformTD.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/NodeGenerator.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PathTD.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

void PlatformTD::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("unavailableTowerIDList", unavailableTowerIDList)("_towerImage", _towerImage)("_collider", _collider)(
      "thisObj", thisObj)("_tower", _tower)("GizmoShowNodes", GizmoShowNodes);
}

void PlatformTD::Update() {
  engine::GameObject* marker = _towerImage.get();
  bool free = !_tower;
  // Comparing first means SetActive is called only when the marker has to change.
  if (marker && marker->activeSelf() != free) marker->SetActive(free);
}

void PlatformTD::Init(float gridSize, bool /*autoAdjustTextureToGrid*/, const std::vector<int>& towerIDList) {
  thisObj = gameObject();
  gameObject()->SetLayer(Vantor::GetLayerPlatform());
  // A plain platform authored without a collider makes its own, a thin box over its scaled square, so build
  // points can find it. A walkable one is authored with its collider: it is also the ground its grid is laid on.
  _collider = GetComponent<engine::BoxCollider>();
  if (!_collider && !walkable) _collider = gameObject()->AddComponent<engine::BoxCollider>(engine::Vec3(1, 0.2f, 1));
  if (!_collider) engine::Log::Warning("Platform {} has no box collider; build points cannot find it", gameObject()->name());
  Format(gridSize);

  availableTowerIDList.clear();
  for (int id : towerIDList)
    if (std::find(unavailableTowerIDList.begin(), unavailableTowerIDList.end(), id) == unavailableTowerIDList.end())
      availableTowerIDList.push_back(id);

  if (!walkable) return;
  // The grid has to exist before the sub paths are set up on it.
  nodeGraph = NodeGenerator::GenerateNode(*this, 0);
  for (const std::shared_ptr<SubPath>& subPath : subPathList) subPath->Init(*this);
}

void PlatformTD::Format(float gridSize) {
  engine::Transform& t = transform();
  engine::Vec3 s = t.lossyScale();
  if (s.x <= 0 || s.z <= 0 || gridSize <= 0)
    engine::Log::Error("Platform {} has no size (scale {} x {}, grid {}); it is laid out as at least one cell",
                       gameObject()->name(), s.x, s.z, gridSize);
  float g = gridSize > 0 ? gridSize : BuildManager::kDefaultGridSize;
  // Rounds the platform to whole cells, at least one each way. A scale of 5.2 x 2.9 on a grid of 2
  // gives 2.6 and 1.45, so 3 x 1 cells and a new scale of 6 x 2.
  int nx = std::max(1, engine::Mathf::RoundToInt(s.x / g));
  int nz = std::max(1, engine::Mathf::RoundToInt(s.z / g));
  t.SetLocalScale({static_cast<float>(nx) * g, 1, static_cast<float>(nz) * g});
  t.SetEulerAngles({0, t.eulerAngles().y, 0});
  size = engine::Vec2(static_cast<float>(nx), static_cast<float>(nz));
}

int PlatformTD::AddSubPath(PathTD& pathInstance, int wpID, engine::GameObject* startP, engine::GameObject* endP) {
  walkable = true;
  auto subPath = std::make_shared<SubPath>();
  subPath->parentPath = &pathInstance;
  subPath->wpIDPlatform = wpID;
  subPath->connectStart = startP;
  subPath->connectEnd = endP;
  subPathList.push_back(std::move(subPath));
  // Sub paths are only appended, so this index stays valid as the ID for GetSubPath and
  // GetSubPathPath.
  return static_cast<int>(subPathList.size()) - 1;
}

SubPath* PlatformTD::GetSubPath(int ID) const {
  if (ID < 0 || ID >= static_cast<int>(subPathList.size())) return nullptr;
  return subPathList[static_cast<size_t>(ID)].get();
}

std::shared_ptr<const std::vector<engine::Vec3>> PlatformTD::GetSubPathPath(int ID) const {
  const SubPath* subPath = GetSubPath(ID);
  return subPath ? subPath->path : nullptr;
}

int PlatformTD::BuildTower(const engine::Vec3& pos, UnitTower* tower, bool blocksNode) {
  PlatformOccupied(tower);
  if (!walkable || !blocksNode) return -1;
  int node = NodeToBlock(pos);
  if (node < 0) return -1;
  // Blocked before the searches below, so that the new courses avoid this node. Sub paths that do
  // not pass it keep their course.
  nodeGraph[static_cast<size_t>(node)].walkable = false;
  engine::Vec3 blockedAt = nodeGraph[static_cast<size_t>(node)].pos;
  float g = BuildManager::GetGridSize();
  // A search may finish within SearchNewPath and raise the path-changed event; the list itself is not changed.
  for (const std::shared_ptr<SubPath>& subPath : subPathList)
    if (subPath->IsNodeInPath(blockedAt, g)) subPath->SearchNewPath();
  return node;
}

void PlatformTD::PlatformOccupied(UnitTower* tower) {
  _tower = tower;
  if (engine::GameObject* marker = _towerImage.get()) marker->SetActive(false);
  if (engine::BoxCollider* collider = _collider.get()) collider->SetEnabled(false);
}

// Takes the value BuildTower returned; -1 means no node was blocked and only the marker and
// collider come back. No search is started, so courses stay as they are.
void PlatformTD::UnbuildTower(int node) {
  _tower.reset();
  if (engine::BoxCollider* collider = _collider.get()) collider->SetEnabled(true);
  if (engine::GameObject* marker = _towerImage.get()) marker->SetActive(true);
  if (node >= 0 && node < static_cast<int>(nodeGraph.size())) nodeGraph[static_cast<size_t>(node)].walkable = true;
}

// Makes the same choice as BuildTower, so its result can be given to LeavesAWayThrough before
// anything is built.
int PlatformTD::NodeToBlock(const engine::Vec3& pos) const {
  return walkable ? PathFinder::GetNearestNode(pos, nodeGraph, 1) : -1;
}

bool PlatformTD::LeavesAWayThrough(int node) const {
  // Sub paths without both end nodes are passed over. A node of -1 matches no grid node, so it
  // tests the grid as it stands.
  for (const std::shared_ptr<SubPath>& subPath : subPathList)
    if (subPath->startN >= 0 && subPath->endN >= 0 && !HasWay(subPath->startN, subPath->endN, node)) return false;
  return true;
}

bool PlatformTD::HasWay(int startN, int endN, int blocked) const {
  // The same rule as the search: the start is left whatever it stands on, every other node must be walkable.
  if (startN == endN) return true;
  // The visited marks and the queue are members reused between calls, so both are reset here. Each
  // node is queued at most once, so the reserved size is enough.
  wayVisited_.assign(nodeGraph.size(), 0);
  wayQueue_.clear();
  wayQueue_.reserve(nodeGraph.size());
  wayQueue_.push_back(startN);
  wayVisited_[static_cast<size_t>(startN)] = 1;
  // Breadth-first: head moves along the queue while neighbours are appended behind it. In a row of
  // nodes 0-1-2 from 0 to 2 with 1 blocked, node 1 is skipped, the queue runs out and the answer
  // is false.
  for (size_t head = 0; head < wayQueue_.size(); ++head) {
    for (int next : nodeGraph[static_cast<size_t>(wayQueue_[head])].neighbourNode) {
      const NodeTD& n = nodeGraph[static_cast<size_t>(next)];
      if (wayVisited_[static_cast<size_t>(next)] || !n.walkable || next == blocked) continue;
      if (next == endN) return true;
      wayVisited_[static_cast<size_t>(next)] = 1;
      wayQueue_.push_back(next);
    }
  }
  return false;
}

}  // namespace Vantor
