#include "game/units/Critical.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Critical::Reflect(engine::Fields& f) { f("chance", chance)("dmgMultiplier", dmgMultiplier); }

}  // namespace Vantor
