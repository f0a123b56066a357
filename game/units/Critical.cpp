#include "game/units/Critical.hpp"

#include "engine/core/FieldsJson.hpp"

namespace Vantor {

void Critical::Reflect(engine::Fields& f) { f("chance", chance)("dmgMultiplier", dmgMultiplier); }

}  // namespace Vantor
