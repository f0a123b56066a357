#pragma once
// A path attackers walk: an ordered list of waypoints, waypoint 0 being the spawn point. Each waypoint becomes a
// section: a single point, or the stretch across a walkable platform (a SubPath the platform owns). Distances and
// the closest-point queries work in the ground plane where said.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/WPSection.hpp"

namespace Vantor {

class PathTD : public engine::Component {
  ENGINE_COMPONENT(PathTD)
  /// The path has no platform section; Init clears it when it finds one.
  bool isLinearPath = true;
  /// Waypoints in walking order; index 0 is the spawn point.
  std::vector<engine::Ref<engine::GameObject>> wpList;
  /// One section per waypoint, built by Init.
  std::vector<WPSection> wpSectionList;
  /// Build a visible path line when the level starts.
  bool createPathLine = false;
  /// Half-width of the random sideways spread given to each creep.
  float dynamicOffset = 1.0f;
  /// Creeps that reach the end start again at loopPoint.
  bool loop = false;
  /// Waypoint index looping creeps return to.
  int loopPoint = 0;
  /// Art of the path line: a template placed at each marker point (optional), and the line's width and colour.
  engine::Ref<engine::GameObject> pointMarker;
  float lineWidth = 0.15f;
  engine::Color lineColor{0.93f, 0.82f, 0.55f, 0.8f};

  /// Makes sure the scene has a Path_Manager (adds one to this object when none exists).
  void Awake() override;
  /// Builds the path line when createPathLine is set.
  void Start() override;
  void Reflect(engine::Fields& f) override;

  /// Rebuilds the sections, dropping waypoints that no longer exist, and caps loopPoint.
  void Init();
  /// isLinearPath = true, wpList = newWPList, then Init. (The caller passes isLinear true.)
  void SetPath(std::vector<engine::Ref<engine::GameObject>> newWPList, bool isLinear);
  bool IsLinearPath() const { return isLinearPath; }
  int GetPathWPCount() const { return static_cast<int>(wpList.size()); }
  /// Waypoint 0, or nullptr for an empty path (or a spawn point that is gone). Valid during this call only.
  engine::GameObject* GetSpawnPoint() const;
  int GetLoopPoint() const { return loopPoint; }
  /// Current position of waypoint `index`; the path's own position when that waypoint is missing.
  engine::Vec3 GetWaypointPosition(int index) const;

  /// The points of section `ID`: the platform's live course for a platform section (the same list until the
  /// course changes), a new one-point list holding the waypoint's position otherwise; an empty list when out of range.
  std::shared_ptr<const std::vector<engine::Vec3>> GetWPSectionPath(int ID) const;
  /// Section `ID` is the stretch across a walkable platform (false out of range).
  bool IsPlatformSection(int ID) const {
    return ID >= 0 && ID < static_cast<int>(wpSectionList.size()) && wpSectionList[static_cast<size_t>(ID)].isPlatform;
  }
  /// Walking distance from the end of section wpID - 1 to the end of the path; 0 at or past the last section.
  float GetPathDistance(int wpID) const;
  /// Nearest point, in the ground plane (height 0), on the polyline of waypoints; `returnLineVector` gets the 3D
  /// direction of its segment. Fewer than two waypoints: the path's own position and a zero vector.
  engine::Vec3 GetClosestPointOnPath(const engine::Vec3& pointToMatch, engine::Vec3& returnLineVector) const;
  /// Nearest point to P on segment A-B in the ground plane, height 0 (not a number when A and B coincide there).
  static engine::Vec3 GetClosestPointOnLineSegment(const engine::Vec3& A, const engine::Vec3& B,
                                                   const engine::Vec3& P);
  /// The waypoint one step beyond the interior waypoint nearest `point` in the walking direction (waypoint 0 when
  /// none is nearer than it), with its index in `nodeIndex`.
  engine::Vec3 GetClosestNodeOnPath(const engine::Vec3& point, bool forward, int& nodeIndex) const;
  /// Waypoint positions from `index` onwards, stepping +1 (forward) or -1, until the index leaves the list.
  std::vector<engine::Vec3> GetPathInDirection(int index, bool forward) const;

 private:
  void CreatePathLine();
};

}  // namespace Vantor
