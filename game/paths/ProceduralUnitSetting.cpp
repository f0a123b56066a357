#include "game/paths/ProceduralUnitSetting.hpp"

#include "engine/core/Fields.hpp"
#include "game/creeps/UnitCreep.hpp"

namespace Vantor {

void ProceduralUnitSetting::Reflect(engine::Fields& f) {
  f("unit", unit)("enabled", enabled)("minWave", minWave)("HP", HP)("shield", shield)("speed", speed)("interval",
                                                                                                      interval);
}

}  // namespace Vantor
