#pragma once
// The scene's registry of attacker paths, answering the nearest point on any attacker path and the nearest
// attacker path (for barracks and for units that spawn units). Ties keep the earlier path.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class PathTD;

class Path_Manager : public engine::Component {
  ENGINE_COMPONENT(Path_Manager)
  /// The registered manager; none outside a level.
  static inline engine::Ref<Path_Manager> Instance;
  /// Object name of the short paths barracks make for their defenders; such paths are not attacker paths.
  std::string TowerPathName = "TowerPathObject";
  /// The attacker paths, filled once when the manager is created.
  std::vector<engine::Ref<PathTD>> EnemyPaths;

  /// Registers as Instance and fills EnemyPaths.
  void Awake() override;
  void Reflect(engine::Fields& f) override;

  /// Every active PathTD of the scene not named TowerPathName, in scene order.
  std::vector<engine::Ref<PathTD>> FindEnemyPaths() const;
  /// Over the attacker paths, the closest path point (PathTD::GetClosestPointOnPath) nearest `targetPosition` in 3D,
  /// with its segment direction; (0,0,0) and (0,0,0) without attacker paths.
  engine::Vec3 GetClosestPointOnPath(const engine::Vec3& targetPosition, engine::Vec3& returnLineVector) const;
  /// The attacker path whose closest point is nearest `targetPosition`; nullptr (logged) without attacker paths.
  /// Valid during this call only.
  PathTD* GetClosestPath(const engine::Vec3& targetPosition) const;
  /// The attacker path whose closest node (PathTD::GetClosestNodeOnPath) is nearest `targetPosition`, walked from
  /// that node in the given direction; empty without attacker paths.
  std::vector<engine::Vec3> GetClosestEnemyPath(const engine::Vec3& targetPosition, bool pathDirectionForward) const;
};

}  // namespace Vantor
