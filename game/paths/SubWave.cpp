#include "game/paths/SubWave.hpp"

#include "engine/core/Fields.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"

namespace Vantor {

// The reference fields need their complete types, which this file has.
void SubWave::Reflect(engine::Fields& f) {
  f("unit", unit)("count", count)("interval", interval)("delay", delay)("path", path)("overrideHP", overrideHP)(
      "overrideShield", overrideShield)("overrideMoveSpd", overrideMoveSpd);
}

}  // namespace Vantor
