#pragma once
// The animator of a tower's shoot point: plays the ranged attack and turns the shooter to face its target. Only
// the class so far, so that a unit can find its shoot points' animators; no template holds one yet.
#include "engine/core/Component.hpp"

namespace Vantor {

class AnimatedDefender : public engine::Component {
  ENGINE_COMPONENT(AnimatedDefender)
};

}  // namespace Vantor
