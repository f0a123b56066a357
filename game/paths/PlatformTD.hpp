#pragma once
// A build platform: a rectangle of the build grid that takes one tower. A platform that a path crosses is walkable:
// it keeps one SubPath per crossing path, lays a node grid at Init, and re-plans the crossings whose course a new
// tower blocks.
//
// What the build manager calls, in order of a level:
// - Init(gridSize, autoAdjust, towerIDList) once at its start-up, after every path has registered its crossings;
// - availableTowerIDList (what may be built here; append to it when a tower becomes buildable mid-level),
//   _towerImage (the marker), thisT() (where a tower stands and how it turns);
// - before a build on a walkable platform: NodeToBlock(pos) and LeavesAWayThrough(node), to refuse a tower that
//   would close the last way across (a Mine blocks nothing and needs no check);
// - BuildTower(pos, tower, blocksNode), which answers the node it blocked for the tower's SetPlatform;
// - PlatformOccupied(newTower) when an upgrade replaces the tower; UnbuildTower(node) when the tower leaves.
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
  /// Grid cells along local x and z, set by Format.
  engine::Vec2 size{0, 0};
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
  /// The grid, row by row; made at Init for a walkable platform only.
  std::vector<NodeTD> nodeGraph;
  /// Editor view only: draw the nodes.
  bool GizmoShowNodes = true;

  void Reflect(engine::Fields& f) override;
  /// Shows the marker exactly while no tower stands here.
  void Update() override;

  /// The platform's transform (position and turn of its tower spot).
  engine::Transform& thisT() const { return transform(); }

  /// Puts the platform on the platform layer, formats it to whole cells of `gridSize`, takes the towers of
  /// `towerIDList` (templateIDs, in order) that are not unavailable here, and, when walkable, lays the grid and
  /// asks a first course for every crossing. autoAdjustTextureToGrid is accepted and not used.
  void Init(float gridSize, bool autoAdjustTextureToGrid, const std::vector<int>& towerIDList);
  /// Snaps the scale to whole cells (world scale / gridSize, halves to even, at least 1 each way; y scale 1) and
  /// keeps only the turn about the vertical axis; size = the cell counts. A zero or negative size is logged.
  void Format(float gridSize);

  /// Marks the platform walkable and adds a crossing of `pathInstance` at its waypoint `wpID`, between the
  /// waypoints `startP` and `endP` (valid during the call; kept as weak handles). Answers the crossing's index.
  int AddSubPath(PathTD& pathInstance, int wpID, engine::GameObject* startP, engine::GameObject* endP);
  /// Crossing `ID`, or nullptr when there is none.
  SubPath* GetSubPath(int ID) const;
  /// The live course of crossing `ID` (the crossing's own list, replaced when the course changes); nullptr when
  /// there is no such crossing.
  std::shared_ptr<const std::vector<engine::Vec3>> GetSubPathPath(int ID) const;
  std::vector<NodeTD>& GetNodeGraph() { return nodeGraph; }
  const std::vector<NodeTD>& GetNodeGraph() const { return nodeGraph; }

  /// Places `tower` here (PlatformOccupied). When the platform is walkable and `blocksNode` (every tower type but
  /// Mine), blocks the walkable node nearest `pos` and re-plans the crossings whose course passes within 0.85 grid
  /// cells of it. Answers that node's index, to hand back to UnbuildTower, or -1 when none was blocked.
  int BuildTower(const engine::Vec3& pos, UnitTower* tower, bool blocksNode);
  /// Records `tower` as the one standing here, hides the marker and switches the collider off.
  void PlatformOccupied(UnitTower* tower);
  /// The tower left: collider on, marker shown, and node `node` (-1: none) walkable again. Courses stay as they are
  /// until the next search.
  void UnbuildTower(int node);

  /// The node BuildTower(pos, ..., true) would block: the walkable node nearest pos; -1 when there is none (or the
  /// platform is not walkable).
  int NodeToBlock(const engine::Vec3& pos) const;
  /// Whether every crossing would still have a way across with node `node` blocked as well (true for -1 or a
  /// platform without crossings). Searches the grid at once, without touching a running search's state.
  bool LeavesAWayThrough(int node) const;

 private:
  bool HasWay(int startN, int endN, int blocked) const;
  // Scratch of LeavesAWayThrough, kept so that the check does not allocate on every build preview.
  mutable std::vector<int> wayQueue_;
  mutable std::vector<char> wayVisited_;
};

}  // namespace Vantor
