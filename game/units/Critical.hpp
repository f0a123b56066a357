#pragma once
// Critical hits: the chance to land one and what it multiplies the damage by.
#include "engine/core/Fields.hpp"

namespace Vantor {

struct Critical {
  float chance = 0;         // 0..1
  float dmgMultiplier = 0;  // the damage of a critical hit is multiplied by this

  Critical() = default;

  /// An independent copy.
  Critical Clone() const { return *this; }

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
