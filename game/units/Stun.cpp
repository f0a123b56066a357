#include "game/units/Stun.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Stun::Reflect(engine::Fields& f) { f("chance", chance)("duration", duration); }

}  // namespace Vantor
