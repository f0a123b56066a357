/*
 * Registers each game folder's component types by calling the folder's own registration function
 * in turn.
 */
#include "game/RegisterGameTypes.hpp"

namespace Vantor {

void RegisterGameTypes() {
  RegisterCoreTypes();
  RegisterPathsTypes();
  RegisterUnitsTypes();
  RegisterTowersTypes();
  RegisterCreepsTypes();
  RegisterMetaTypes();
  RegisterTowersTypes();
  RegisterAbilitiesTypes();
  RegisterUITypes();
}

}  // namespace Vantor
