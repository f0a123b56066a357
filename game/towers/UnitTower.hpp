#pragma once
// A tower: the unit the build manager places on a platform. Only the class so far; towers are still authored as
// units with isTower set, so no scene holds one yet.
#include "game/units/Unit.hpp"

namespace Vantor {

class UnitTower : public Unit {
  ENGINE_COMPONENT(UnitTower)
};

}  // namespace Vantor
