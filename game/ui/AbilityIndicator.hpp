#pragma once
// The particles of an ability's target marker: cleared and started again one frame after the marker is switched on
// (so that they start where the marker now is), stopped when it is switched off.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class ParticleSystem;
}

namespace Vantor {

class AbilityIndicator : public engine::Component {
  ENGINE_COMPONENT(AbilityIndicator)
  /// The marker's effects; those on this object and below when empty.
  std::vector<engine::Ref<engine::ParticleSystem>> particleList;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine RestartNextFrame();
  void FindParticles();
};

}  // namespace Vantor
