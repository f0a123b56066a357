#pragma once
// One creep kind the wave generator may use, from wave minWave on, with the rules for its stats.
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/paths/ProceduralVariable.hpp"

namespace Vantor {

class UnitCreep;

struct ProceduralUnitSetting {
  /// Creep template.
  engine::Ref<engine::GameObject> unit;
  engine::Ref<UnitCreep> unitC;
  bool enabled = true;
  /// First wave number, counted from 1, at which the kind may appear.
  int minWave = 0;
  ProceduralVariable HP{1, 50};
  ProceduralVariable shield{0, 25};
  ProceduralVariable speed{1, 6};
  ProceduralVariable interval{1, 6};

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
