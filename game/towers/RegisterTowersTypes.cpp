/*
 * Adds the tower component types to the engine's registry; the leading :: picks Barracks and
 * Ability_Reinforcements from the global namespace, while the other two belong to Vantor.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/towers/Ability_Reinforcements.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

void RegisterTowersTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<::Barracks>();
  ComponentRegistry::Register<::Ability_Reinforcements>();
  ComponentRegistry::Register<BuildManager>();
  ComponentRegistry::Register<UnitTower>();
}

}  // namespace Vantor
