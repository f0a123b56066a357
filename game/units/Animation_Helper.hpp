#pragma once
// Plays a named state of the animator on its own object and reports how long it lasts, for simple animated props.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
}

namespace Vantor {

class Animation_Helper : public engine::Component {
  ENGINE_COMPONENT(Animation_Helper)
  engine::Ref<engine::Animator> _animator;  // the animator on the same object, taken at creation

  /// Takes the animator; logs an error naming the object when there is none.
  void Awake() override;
  /// Plays the state from its start and answers its length in seconds; 0 without an animator, for "", or when that
  /// state already plays (it is not restarted).
  float PlayAnimation(const std::string& animationName);
};

}  // namespace Vantor
