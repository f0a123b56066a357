#include "game/paths/SubWave.hpp"

#include "engine/core/Fields.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"

namespace Vantor {

// The reference fields need their complete types, which this file has.
void SubWave::Reflect(engine::Fields& f) {
  using engine::Range;
  // A sub-wave without a creep kind never finishes releasing, which holds back every later wave.
  f("unit", unit, engine::ObjectWith<UnitCreep>(), engine::Presence::Required)("count", count, Range::NonNegative())(
      "interval", interval, Range::NonNegative())("delay", delay, Range::NonNegative())("path", path)(
      "overrideHP", overrideHP)(
      "overrideShield", overrideShield)("overrideMoveSpd", overrideMoveSpd);
}

}  // namespace Vantor
