#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/towers/BuildManager.hpp"

namespace Vantor {

void RegisterTowersTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BuildManager>();
}

}  // namespace Vantor
