/*
 * Registers the component types for abilities, perks and heroes with the engine's component
 * registry, all through one function.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/abilities/Unit_Ability_MoveOnPath.hpp"
#include "game/abilities/Unit_FlyingTransition.hpp"
#include "game/abilities/UnitCreep_Hero.hpp"

namespace Vantor {

void RegisterAbilitiesTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AbilityManager>();
  ComponentRegistry::Register<PerkManager>();
  // This type and those below it are declared in the global namespace, not in Vantor; the leading
  // :: says so explicitly.
  ComponentRegistry::Register<::Unit_Ability>();
  ComponentRegistry::Register<::Unit_Ability_MoveOnPath>();
  ComponentRegistry::Register<::Unit_FlyingTransition>();
  ComponentRegistry::Register<::Hero_Manager>();
  ComponentRegistry::Register<::UnitCreep_Hero>();
}

}  // namespace Vantor
