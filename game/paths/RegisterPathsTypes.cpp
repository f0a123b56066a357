#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/SpawnManager.hpp"

namespace Vantor {

void RegisterPathsTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<PathTD>();
  ComponentRegistry::Register<Path_Manager>();
  ComponentRegistry::Register<PlatformTD>();
  ComponentRegistry::Register<SpawnManager>();
}

}  // namespace Vantor
