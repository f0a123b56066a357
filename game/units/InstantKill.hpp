#pragma once
// A chance to kill outright a target whose hit points have fallen to a fraction of full.
#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"

namespace Vantor {

struct InstantKill {
  float chance = 0;       // 0..1
  float HPThreshold = 0;  // fraction of full hit points at or below which the kill may happen

  InstantKill() = default;
  InstantKill(float c, float th) : chance(c), HPThreshold(th) {}

  /// Something to kill with: both a chance and a threshold.
  bool IsValid() const { return HPThreshold > 0 && chance > 0; }
  /// False above the threshold; otherwise rolls the chance (one draw from the shared generator).
  bool IsApplicable(float HP, float fullHP) const {
    if (HP / fullHP > HPThreshold) return false;
    return engine::Random::Value() < chance;
  }
  /// An independent copy.
  InstantKill Clone() const { return *this; }

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
