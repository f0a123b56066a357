#pragma once
// A kind of damage; its ID indexes every armour type's modifiers.
#include "game/units/DAType.hpp"

namespace Vantor {

struct DamageType : DAType {};

}  // namespace Vantor
