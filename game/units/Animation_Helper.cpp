/*
 * Starts an animator state by name and returns its length, so that a caller can time itself by it;
 * a result of 0 also covers the cases where nothing was started.
 */
#include "game/units/Animation_Helper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Animator.hpp"


namespace Vantor {

void Animation_Helper::Awake() {
  _animator = GetComponent<engine::Animator>();
  if (!_animator.get()) engine::Log::Error("No animator attached to: {}", gameObject()->name());
}

float Animation_Helper::PlayAnimation(const std::string& animationName) {
  engine::Animator* machine = _animator.get();
  if (!machine || animationName.empty() || machine->IsInState(animationName)) return 0;
  // Checked before Play, so that an unknown name is logged with its object and leaves the current
  // animation running.
  if (!machine->HasState(animationName)) {
    engine::Log::Error("Animation_Helper on '{}': no animation state named '{}'", gameObject()->name(), animationName);
    return 0;
  }
  machine->Play(animationName, -1, 0);
  return machine->currentStateLength();
}

}  // namespace Vantor
