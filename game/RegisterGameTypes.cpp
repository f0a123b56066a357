#include "game/RegisterGameTypes.hpp"

namespace Vantor {

void RegisterGameTypes() {
  RegisterCoreTypes();
  RegisterPathsTypes();
  RegisterUnitsTypes();
  RegisterCreepsTypes();
  RegisterMetaTypes();
  RegisterTowersTypes();
}

}  // namespace Vantor
