#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/DamageTableDB.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

void RegisterUnitsTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<DamageTable>();
  ComponentRegistry::Register<DamageTableDB>();
  ComponentRegistry::Register<Unit>();
}

}  // namespace Vantor
