#pragma once
// A one-off group of defenders: configures an authored barracks before its first frame. Its rally radius is 0, so
// the player never moves the group, and fallen units are not replaced within a level.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Barracks;

namespace Vantor {
class Unit;
}

class Ability_Reinforcements : public engine::Component {
  ENGINE_COMPONENT(Ability_Reinforcements)
  engine::Ref<Vantor::Unit> UnitTemplate;
  int UnitCount = 0;
  engine::Ref<Barracks> Spawn;

  /// Spawn.Init(UnitTemplate, UnitCount, 10000 s, radius 0, offset 2, no marker).
  void Start() override;
  void Reflect(engine::Fields& f) override;
};
