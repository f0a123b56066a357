#pragma once
// Fields and respawns the defenders of an owner (a tower, the hero manager) and lets the player move their rally
// point. Only the settings a tower hands over and the switches it flips; fielding defenders comes with them.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {
class Unit;
}

class Barracks : public engine::Component {
  ENGINE_COMPONENT(Barracks)
  /// Centre the defenders' formation and rally radius are measured from; the owner's object when unset.
  engine::Ref<engine::GameObject> CenterPosition;
  /// Defenders are fielded only while active (the owner's construction has completed).
  bool IsActive = false;
  engine::Vec3 RallyEndPoint{0, 0, 0};
  engine::Vec3 RallyDirectionNormal{0, 0, 1};
  engine::Ref<Vantor::Unit> unitTemplate;
  int unitCount = 0;
  float respawnTime = 8;
  float rallyRadius = 10;
  float offsetRadius = 3;

  /// Takes the owner's defender settings; the rally point starts at the owner's position.
  void Init(engine::Ref<Vantor::Unit> unit, int count, float respawn, float rally, float offset,
            engine::Ref<engine::GameObject> rallyIndicator, float reticleScale);
  /// A second kind of defender. Kept for when defenders are fielded.
  void AddUnit(engine::Ref<Vantor::Unit> unit, int count, float respawn);
  /// Moves the rally point (the direction is the formation's facing); `pointerID` -1 ends any rally mode.
  void SetRallyPoint(const engine::Vec3& point, const engine::Vec3& direction, int pointerID);
  /// The defenders leave and no more are fielded.
  void RemoveFromGame() { IsActive = false; }
  /// Starts the interactive rally-point routine. Nothing yet.
  void BeginSettingRallyPoint() {}
};
