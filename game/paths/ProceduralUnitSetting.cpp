#include "game/paths/ProceduralUnitSetting.hpp"

#include "engine/core/Fields.hpp"
#include "game/creeps/UnitCreep.hpp"

namespace Vantor {

void ProceduralUnitSetting::Reflect(engine::Fields& f) {
  f("unit", unit, engine::ObjectWith<UnitCreep>(), engine::Presence::Optional)("enabled", enabled)(
      "minWave", minWave)("HP", HP)("shield", shield)("speed", speed)("interval", interval);
  // The generator would make sub-waves of nothing from an enabled kind without a creep.
  f.Rule(!enabled || f.Gives("unit"), "unit", "an enabled creep kind needs its creep template");
}

}  // namespace Vantor
