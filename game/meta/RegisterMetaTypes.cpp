#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/meta/NewGameSetup.hpp"

namespace Vantor {

void RegisterMetaTypes() { engine::ComponentRegistry::Register<NewGameSetup>(); }

}  // namespace Vantor
