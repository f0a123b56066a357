#pragma once
// The markers drawn in the level: the selected tower's range circle or cone, the rally marker and range. Only what
// the level controller calls so far: it starts the control and passes on tower selection and scan turns, which
// show nothing until the markers exist.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class UnitTower;

class IndicatorControl : public engine::Component {
  ENGINE_COMPONENT(IndicatorControl)
  /// The level's indicator control; none while the level has none.
  static inline engine::Ref<IndicatorControl> instance;

  /// Start-up, by the level controller after the ability manager: registers as instance.
  void Init() { instance = this; }
  /// Shows the range of `tower` (valid during the call). Nothing yet.
  static void ShowTowerRangeIndicator(UnitTower* /*tower*/) {}
  /// Hides the range marker. Nothing yet.
  static void ClearRangeIndicator() {}
  /// Turns the range cone of `tower` to its new scan angle. Nothing yet.
  static void TowerScanAngleChanged(UnitTower* /*tower*/) {}
};

}  // namespace Vantor
