/*
 * Registers the creep component types with the engine's component registry, the timed-death
 * component and the creep itself.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/creeps/Creep_DeathTimer.hpp"
#include "game/creeps/UnitCreep.hpp"

namespace Vantor {

void RegisterCreepsTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Creep_DeathTimer>();
  ComponentRegistry::Register<UnitCreep>();
}

}  // namespace Vantor
