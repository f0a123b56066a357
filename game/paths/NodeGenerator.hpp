#pragma once
// Lays the path-finding grid of a walkable platform: one node per grid cell at the height of the ground found
// under it, cells that obstacles block, and links to the neighbours that can be walked to (the four straight ones,
// or all eight when diagonal links are on). The level holds one generator, made on first need.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/NodeTD.hpp"

namespace Vantor {

class PlatformTD;

class NodeGenerator : public engine::Component {
  ENGINE_COMPONENT(NodeGenerator)
  /// The registered generator; none while the level has none.
  static inline engine::Ref<NodeGenerator> instance;

  /// Link diagonal neighbours too (authored).
  bool connectDiagonalNeighbour = false;

  void Reflect(engine::Fields& f) override;
  void OnDestroy() override;

  /// Registers as instance unless a generator is registered already.
  void Register() {
    if (!instance) instance = this;
  }
  /// Makes an object "NodeGenerator" holding a registered generator when none is registered (needs a world).
  static void Init();
  /// The platform's grid, W × H nodes row by row, with the build manager's grid size (see the .cpp for the rules).
  /// Cells with no ground under them are blocked nodes 5000 above the cell; a platform of zero cells has none.
  static std::vector<NodeTD> GenerateNode(const PlatformTD& platform, float heightOffset);
  /// Distance in the ground plane.
  static float GetHorizontalDistance(const engine::Vec3& p1, const engine::Vec3& p2);
  /// The registered generator's connectDiagonalNeighbour (false without one).
  static bool ConnectDiagonalNeighbour();
};

}  // namespace Vantor
