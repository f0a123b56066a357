#include "game/core/ManagerHooks.hpp"

namespace Vantor {

ManagerHooks& ManagerHooks::Get() {
  static ManagerHooks hooks;  // made on first use, so hooks set from other files' static initialisers find it
  return hooks;
}

}  // namespace Vantor
