#pragma once
// A value that grows with the wave number, with a random spread: the generator's rule for counts, hit points,
// speeds, intervals and rewards.
#include "engine/core/Fields.hpp"

namespace Vantor {

struct ProceduralVariable {
  float startValue = 5;
  float incMultiplier = 1;
  float devMultiplier = 0.2f;
  float minValue = 1;
  float maxValue = 50;

  ProceduralVariable() = default;
  /// The given start and maximum; the other fields keep their defaults.
  ProceduralVariable(float start, float max) : startValue(start), maxValue(max) {}

  /// (startValue + incMultiplier * n) * (1 + r), r drawn from [-devMultiplier, devMultiplier] on each call, then
  /// raised to minValue and cut at maxValue (the cut wins when minValue > maxValue).
  float GetValueAtWave(int n) const;

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
