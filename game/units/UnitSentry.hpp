#pragma once
// A standing shooter placed in a scene: scans for creeps and runs the ranged attack cycle from the moment it starts,
// turning its shooters to face the target. It stands in for a tower in demonstration scenes until towers exist.
#include "game/units/Unit.hpp"

namespace Vantor {

class UnitSentry : public Unit {
  ENGINE_COMPONENT(UnitSentry)
  /// The tower layer, then the unit's creation.
  void Awake() override;
  /// Puts the unit into play and starts its scan and attack cycle.
  void Start() override;
  /// The unit's own step, then the shooters face the target.
  void Update() override;
};

}  // namespace Vantor
