#pragma once
// The places where the level's optional managers plug into the level controller. The controller runs them in its
// fixed start-up order; a manager's own .cpp sets its hook at static initialisation, and each hook looks up its
// manager in the scene (FindInScene, SceneQuery.hpp: during start-up later scene objects are not yet active) and
// does nothing when the scene lacks it. An unset hook is skipped.
#include <functional>

namespace Vantor {

class UnitTower;

struct ManagerHooks {
  // Start-up, when the controller is created, in this order (the pool, paths' neighbours and tables are the
  // controller's own steps; see GameControl::Awake).
  std::function<void()> initNodeGenerator;    // grid node generator registers itself
  std::function<void()> initPathFinder;       // path finder registers itself
  std::function<void()> initPaths;            // every PathTD of the scene, in scene order
  std::function<void()> initPerkManager;      // after the resource manager
  std::function<void()> initBuildManager;
  std::function<void()> initAbilityManager;
  std::function<void()> initIndicatorControl;

  // Before the first frame: register every tower placed in the scene with the build manager.
  std::function<void()> preBuildTowers;

  // The range indicator: show it for a tower, or clear it for nullptr.
  std::function<void(UnitTower* tower)> selectTower;
  // A tower's scan direction changed (turns its range cone).
  std::function<void(UnitTower* tower)> towerScanAngleChanged;
  // The game-over screen shows the stars earned.
  std::function<void(int stars)> showVictory;

  /// The process-wide hooks.
  static ManagerHooks& Get();
};

}  // namespace Vantor
