#pragma once
// The markers drawn in the level itself: the selected tower's range (a circle, or a cone for a tower that aims in a
// set direction, twice the range across), the rally marker of a barracks whose rally point is being set (it fades
// out 1.2 seconds after setting ends), and the build-tile markers, which stay hidden. The markers are children of the
// control, made at start-up; a marker in use follows its tower.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class Barracks;

namespace Vantor {

class UnitTower;
struct BuildInfo;

class IndicatorControl : public engine::Component {
  ENGINE_COMPONENT(IndicatorControl)
  /// Sprites of the markers (data-relative).
  std::string rangeSprite = "ui/indicators/range_circle.svg";
  std::string rangeConeSprite = "ui/indicators/range_cone.svg";
  std::string rallySprite = "ui/indicators/rally.svg";
  std::string tileSprite = "ui/indicators/tile.svg";
  /// A path trail (PathIndicator) is made for every attacker path of the level at start-up.
  bool pathTrails = true;
  /// Seconds of game time the rally marker stays after setting ends.
  float rallyFadeDelay = 1.2f;

  engine::Ref<engine::GameObject> indicatorSelectedObj, indicatorCursorObj;
  engine::Ref<engine::GameObject> rangeIndicatorObj, rangeIndicatorConeObj;
  engine::Ref<engine::GameObject> _rallyIndicator;
  engine::Ref<UnitTower> currentTower;
  engine::Ref<Barracks> _currentBarracks;
  bool ShowRallyRange = false;

  /// The level's indicator control; none while the level has none.
  static inline engine::Ref<IndicatorControl> instance;

  /// Start-up, by the level controller after the ability manager: registers and makes the markers.
  void Init();
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Shows the range of `tower` (valid during the call) at its centre.
  static void ShowTowerRangeIndicator(UnitTower* tower);
  static void ClearRangeIndicator();
  /// Turns the range cone to the tower's rotation plus its scan angle.
  static void TowerScanAngleChanged(UnitTower* tower);
  /// A tower leaves the game: its marker goes with it.
  static void TowerRemoved(UnitTower* tower);
  static void ShowTowerRallyRangeIndicator(Barracks* barrack);
  static void HideTowerRallyRangeIndicator();
  /// Build-tile markers of the build manager: kept hidden, only moved.
  static void SetBuildTileIndicator(const BuildInfo& buildInfo);
  static void ClearBuildTileIndicator();
  static void SetIndicatorCursor(const engine::Vec3& pos, const engine::Quat& rot);
  static void ClearIndicatorCursor();
  static void SetDragNDropPhase(bool flag);

 private:
  engine::GameObject* MakeMarker(const std::string& name, const std::string& sprite, const engine::Vec3& scale);
  engine::Routine FollowRallyPoint();
  engine::Routine HideRallyLater(int serial);
  void SetMarkerShown(const engine::Ref<engine::GameObject>& marker, bool shown);
  void MakePathTrails();

  int rallySerial_ = 0;
};

}  // namespace Vantor
