#pragma once
// Gives a creep a fixed life: each time it is enabled, the creep on the same object dies (with rewards) after
// _timeTillDeath seconds of game time.
#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class UnitCreep;

class Creep_DeathTimer : public engine::Component {
  ENGINE_COMPONENT(Creep_DeathTimer)
  /// Seconds of game time from enabling to death.
  float _timeTillDeath = 0;
  /// The creep on the same object, found when created.
  engine::Ref<UnitCreep> _creepToKill;

  void Awake() override;
  void OnEnable() override;
  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
