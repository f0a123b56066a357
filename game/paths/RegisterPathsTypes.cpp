/*
 * Enters the path, platform, spawner and node-search components in the engine's ComponentRegistry
 * through one function; plain structs held as their fields, such as ProceduralUnitSetting, are not
 * components and so have no entry here.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/paths/NodeGenerator.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"

namespace Vantor {

void RegisterPathsTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PathTD>();
  ComponentRegistry::Register<Path_Manager>();
  ComponentRegistry::Register<PlatformTD>();
  ComponentRegistry::Register<SpawnManager>();
  ComponentRegistry::Register<PlatformTD>();
  ComponentRegistry::Register<NodeGenerator>();
  ComponentRegistry::Register<PathFinder>();
}

}  // namespace Vantor
