#include "game/core/FPSWeapon.hpp"

#include "engine/scene/ComponentRegistry.hpp"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(FPSWeapon);

}  // namespace Vantor
