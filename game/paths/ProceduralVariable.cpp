#include "game/paths/ProceduralVariable.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Random.hpp"

namespace Vantor {

float ProceduralVariable::GetValueAtWave(int n) const {
  float r = engine::Random::Range(-devMultiplier, devMultiplier);
  float value = (startValue + incMultiplier * static_cast<float>(n)) * (1 + r);
  // Not std::clamp: a variable made with (0, 0) has minValue 1 above maxValue 0 and must answer 0.
  return std::min(std::max(value, minValue), maxValue);
}

void ProceduralVariable::Reflect(engine::Fields& f) {
  f("startValue", startValue)("incMultiplier", incMultiplier)("devMultiplier", devMultiplier)("minValue", minValue)(
      "maxValue", maxValue);
}

}  // namespace Vantor
