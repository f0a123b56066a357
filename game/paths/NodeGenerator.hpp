#pragma once
// Lays the path-finding grid of walkable platforms. Only its registration so far: a generator placed in a level
// registers itself when the level controller starts; the grid comes with the build platforms.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class NodeGenerator : public engine::Component {
  ENGINE_COMPONENT(NodeGenerator)
  /// The registered generator; none while the level has none.
  static inline engine::Ref<NodeGenerator> instance;

  /// Registers as instance unless a generator is registered already.
  void Register() {
    if (!instance) instance = this;
  }
};

}  // namespace Vantor
