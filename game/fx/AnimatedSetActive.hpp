#pragma once
// The end event of a closing animation: switches its own object off.
#include "engine/core/Component.hpp"

class AnimatedSetActive : public engine::Component {
  ENGINE_COMPONENT(AnimatedSetActive)
  /// Deactivates its own object.
  void SetObjectActive();
};
