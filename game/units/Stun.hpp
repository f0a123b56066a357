#pragma once
// A stun that attacks may carry: the chance to stun and for how long.
#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"

namespace Vantor {

struct Stun {
  float chance = 0;    // 0..1
  float duration = 0;  // seconds

  Stun() = default;
  Stun(float c, float dur) : chance(c), duration(dur) {}

  /// Something to stun with: both a chance and a duration.
  bool IsValid() const { return duration > 0 && chance > 0; }
  /// Rolls the chance (one draw from the shared generator) unless the duration is empty, which never stuns.
  bool IsApplicable() const {
    if (duration <= 0) return false;
    return engine::Random::Value() < chance;
  }
  /// An independent copy.
  Stun Clone() const { return *this; }

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
