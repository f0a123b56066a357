#pragma once
// The level's single placement service for towers: which towers may be built, the build platforms, placing towers
// on them. Only what the level controller and the paths call so far: the level starts it and hands it the towers
// the designer placed, and crossings read its grid size. Placing comes with the towers.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class UnitTower;

class BuildManager : public engine::Component {
  ENGINE_COMPONENT(BuildManager)
  static constexpr float kDefaultGridSize = 1.5f;
  /// Edge of one grid cell in world units.
  float gridSize = kDefaultGridSize;

  /// The level's build manager; none while the level has none.
  static inline engine::Ref<BuildManager> instance;

  void Reflect(engine::Fields& f) override;
  /// Start-up, by the level controller after the perk manager: registers as instance and initialises every
  /// platform of the scene with the grid size (their grids and first courses).
  void Init();
  /// The grid cell edge of the level's manager; kDefaultGridSize without one.
  static float GetGridSize();
  /// Gives a tower the level designer placed in the scene its platform. Nothing yet: no platform takes a tower.
  static void PreBuildTower(UnitTower* tower);
};

}  // namespace Vantor
