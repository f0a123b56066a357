#pragma once
// The player's abilities and their energy. Only what the level controller and the spawner call so far: the level
// starts it, and cleared waves give energy, which goes nowhere until the abilities exist.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class AbilityManager : public engine::Component {
  ENGINE_COMPONENT(AbilityManager)
  /// The level's ability manager; none while the level has none.
  static inline engine::Ref<AbilityManager> instance;

  /// Start-up, by the level controller after the build manager: registers as instance.
  void Init() { instance = this; }
  /// Adds ability energy. Nothing yet: there is no energy store.
  static void GainEnergy(int /*value*/) {}
};

}  // namespace Vantor
