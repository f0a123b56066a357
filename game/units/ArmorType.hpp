#pragma once
// A kind of armour: one damage multiplier per damage type, indexed by damage type ID.
#include <vector>

#include "game/units/DAType.hpp"

namespace Vantor {

struct ArmorType : DAType {
  std::vector<float> modifiers;

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
