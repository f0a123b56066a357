#include "game/units/InstantKill.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void InstantKill::Reflect(engine::Fields& f) { f("chance", chance)("HPThreshold", HPThreshold); }

}  // namespace Vantor
