#pragma once
// A build platform: a rectangle of the build grid that takes one tower. A platform that a path crosses is walkable
// and keeps one SubPath per crossing path, whose course runs over the platform's node grid. The crossing side (what
// PathTD::Init and the creeps ask) and the tower side the build manager uses; the node grid and the re-planning
// come with the path finder, so for now no node is ever blocked and every build leaves a way through.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/NodeTD.hpp"
#include "game/paths/SubPath.hpp"

namespace engine {
class BoxCollider;
}

namespace Vantor {

class PathTD;
class UnitTower;

class PlatformTD : public engine::Component {
  ENGINE_COMPONENT(PlatformTD)
  /// Authored: templateIDs of towers that may not be built here.
  std::vector<int> unavailableTowerIDList;
  /// Authored: the marker shown while the platform has no tower.
  engine::Ref<engine::GameObject> _towerImage;
  /// The platform's own box collider (found at Init); off while a tower stands here.
  engine::Ref<engine::BoxCollider> _collider;
  /// templateIDs of the towers that may be built here (set by Init).
  std::vector<int> availableTowerIDList;
  /// One crossing per path that has a waypoint on this platform, in the order the paths registered.
  std::vector<std::shared_ptr<SubPath>> subPathList;
  /// A path crosses this platform (set by AddSubPath).
  bool walkable = false;
  /// The platform's own object (cached at Init).
  engine::Ref<engine::GameObject> thisObj;
  /// The tower standing here; none while free.
  engine::Ref<UnitTower> _tower;
  /// The grid, row by row; empty until the platform is laid out.
  std::vector<NodeTD> nodeGraph;

  void Reflect(engine::Fields& f) override;
  /// Shows the marker exactly while no tower stands here.
  void Update() override;

  /// The platform's transform (position and turn of its tower spot).
  engine::Transform& thisT() const { return transform(); }

  /// Puts the platform on the platform layer and takes the towers of `towerIDList` (templateIDs, in order) that
  /// are not unavailable here. The grid is not laid yet.
  void Init(float gridSize, bool autoAdjustTextureToGrid, const std::vector<int>& towerIDList);

  /// Marks the platform walkable and adds a crossing of `pathInstance` at its waypoint `wpID`, between the
  /// waypoints `startP` and `endP` (valid during the call; kept as weak handles). Answers the crossing's index.
  int AddSubPath(PathTD& pathInstance, int wpID, engine::GameObject* startP, engine::GameObject* endP);
  /// Crossing `ID`, or nullptr when there is none.
  SubPath* GetSubPath(int ID) const;
  /// The live course of crossing `ID` (the crossing's own list, replaced when the course changes); nullptr when
  /// there is no such crossing.
  std::shared_ptr<const std::vector<engine::Vec3>> GetSubPathPath(int ID) const;
  std::vector<NodeTD>& GetNodeGraph() { return nodeGraph; }

  /// Places `tower` here (PlatformOccupied). Answers the node blocked for it, to hand back to UnbuildTower: -1, as
  /// no grid is laid yet.
  int BuildTower(const engine::Vec3& pos, UnitTower* tower, bool blocksNode);
  /// Records `tower` as the one standing here, hides the marker and switches the collider off.
  void PlatformOccupied(UnitTower* tower);
  /// The tower left: collider on, marker shown, node `node` (-1: none) walkable again.
  void UnbuildTower(int node);
  /// The node BuildTower(pos, ..., true) would block; -1 (none) until the grid is laid.
  int NodeToBlock(const engine::Vec3& pos) const;
  /// Whether every crossing would still have a way across with node `node` blocked as well: always, until the
  /// grid is laid.
  bool LeavesAWayThrough(int node) const;
};

}  // namespace Vantor
