#pragma once
// Fields and respawns the defenders of an owner (a tower, the hero manager, a one-off reinforcement) and lets the
// player move their rally point: a point of an attacker path within the rally radius of the owner's centre, where
// the defenders stand on a ring and block attackers. The barracks lays out its own two-waypoint path, whose end is
// the rally point, and the defenders walk it.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace Vantor {
class PathTD;
class Unit;
class UnitCreep;
}  // namespace Vantor

class Barracks : public engine::Component {
  ENGINE_COMPONENT(Barracks)
  /// One template per defender slot (shared templates, never changed).
  std::vector<engine::Ref<Vantor::Unit>> _unitTemplates;
  /// The live defender of each slot, or none.
  std::vector<engine::Ref<Vantor::UnitCreep>> _units;
  int _unitCount = 0;
  /// Centre the rally radius is measured from; the barracks' own object when unset at Init.
  engine::Ref<engine::GameObject> CenterPosition;
  /// Per slot: seconds left before the slot is refilled, and the respawn delay.
  std::vector<float> _unitDeathTimers;
  std::vector<float> _unitRespawnLengths;
  /// The defenders' own path, made at creation; its last waypoint is the rally point.
  engine::Ref<Vantor::PathTD> path;
  float _unitRallyRadius = 0;
  float _unitOffsetRadius = 0;
  /// While the player drags: the defenders' average position; the rally point (or the candidate while dragging).
  engine::Vec3 RallyStartPoint{0, 0, 0};
  engine::Vec3 RallyEndPoint{0, 0, 0};
  /// Direction of the attacker-path segment at the rally point.
  engine::Vec3 RallyDirectionNormal{0, 0, 0};
  /// An inactive copy of the rally marker template (the indicators draw the visible one).
  engine::Ref<engine::GameObject> _rallyIndicator;
  float _rallyIndicatorScale = 0;
  /// Slots are refilled only while active.
  bool IsActive = false;
  bool canRally = true;
  bool ShowRallyRange = true;
  /// The interactive rally routine is running.
  bool settingRallyPoint = false;

  /// Lays out the defenders' path: from the barracks to the nearest attacker-path point.
  void Awake() override;
  /// Every slot empty with its timer at 0.
  void OnEnable() override;
  /// The defenders leave.
  void OnDisable() override;
  /// While active: clears fallen slots, counts their timers down and refills them.
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// Configures the rally ring and marker, then appends `unitCount` slots of `unitTemplate`.
  void Init(engine::Ref<Vantor::Unit> unitTemplate, int unitCount, float unitRespawnLength, float unitRallyRadius,
            float unitOffSetRadius, engine::Ref<engine::GameObject> rallyIndicator, float rallyIndicatorScale);
  /// Appends `unitCount` slots. A missing template is an authoring error: logged once, and no slot is added.
  void AddUnit(engine::Ref<Vantor::Unit> unitTemplate, int unitCount, float unitRespawnLength);
  /// Places the rally point; `perpindicularVector` is the path direction there. `defenderIndex` -1 sends every
  /// defender (and ends the rally mode), otherwise only that slot's defender.
  void SetRallyPoint(const engine::Vec3& newRallyPoint, const engine::Vec3& perpindicularVector, int defenderIndex);
  /// The rally point the player would get by pointing at `pointed`: the attacker-path point nearest the pointed
  /// spot pulled in to the rally radius. False when that path point lies beyond the radius.
  bool RallyCandidate(const engine::Vec3& pointed, engine::Vec3& rallyPoint, engine::Vec3& lineVector) const;
  /// Starts the interactive rally routine (once at a time, only when canRally).
  void BeginSettingRallyPoint();
  /// Average position of the defenders present; (0,0,0) with none.
  engine::Vec3 UnitAveragePosition() const;
  void UnselectUnits();
  /// Returns every present defender to the pool; slots keep their handles until the next enable.
  void RemoveFromGame();
  float GetRallyScale() const { return _rallyIndicatorScale; }
  /// The offset of slot `slot` on the ring for a path direction `lineVector`.
  engine::Vec3 SlotOffset(int slot, const engine::Vec3& lineVector) const;

 private:
  engine::Routine RallyRoutine();
  void SpawnSlot(int slot);
  engine::Vec3 CentrePoint() const;

  std::vector<bool> reportedMissing_;  // per slot: the missing template has been logged
};
