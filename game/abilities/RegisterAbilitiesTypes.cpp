#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/PerkManager.hpp"

namespace Vantor {

void RegisterAbilitiesTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AbilityManager>();
  ComponentRegistry::Register<PerkManager>();
}

}  // namespace Vantor
