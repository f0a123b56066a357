#include "game/core/FPSWeapon.hpp"


namespace Vantor {

}  // namespace Vantor
