#pragma once
// Searches courses across walkable platforms' grids, one search at a time. Only its registration and the two
// queries crossings and creeps make so far, which find nothing until the search exists.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/NodeTD.hpp"

namespace Vantor {

class PathFinder : public engine::Component {
  ENGINE_COMPONENT(PathFinder)
  /// Receives a found course (empty when there is none); it may run after the asker is gone, so it holds only
  /// weak references.
  using SetPathCallbackTD = std::function<void(std::vector<engine::Vec3>)>;

  /// The registered path finder; none while the level has none.
  static inline engine::Ref<PathFinder> instance;

  /// Registers as instance unless a path finder is registered already.
  void Register() {
    if (!instance) instance = this;
  }
  /// Index in `graph` of the node nearest `point` (searchMode 0: any, 1: walkable, 2: blocked); -1 for none. No
  /// node is found yet.
  static int GetNearestNode(const engine::Vec3& /*point*/, const std::vector<NodeTD>& /*graph*/,
                            int /*searchMode*/ = 1) {
    return -1;
  }
  /// Asks for a course from node startN to endN of `graph`; callBackFunc gets it, within the call or in a later
  /// frame. Nothing is searched yet, so it is never called.
  static void GetPath(int /*startN*/, int /*endN*/, std::vector<NodeTD>& /*graph*/,
                      SetPathCallbackTD /*callBackFunc*/) {}
};

}  // namespace Vantor
