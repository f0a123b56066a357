/*
 * Makes the core component types known to the engine's ComponentRegistry, one Register call per
 * type. The type is passed as the template argument alone, so each class needs its full header
 * included above.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/core/AbilityDB.hpp"
#include "game/core/CreepDB.hpp"
#include "game/core/FPSWeapon.hpp"
#include "game/core/FPSWeaponDB.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/PerkDB.hpp"
#include "game/core/ResourceDB.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/RscTowerPump.hpp"
#include "game/core/TowerDB.hpp"

namespace Vantor {

void RegisterCoreTypes() {
  using engine::ComponentRegistry;
  // The calls are in alphabetical order by type name, and none uses the result of another. A
  // further type needs both its include and its own line.
  ComponentRegistry::Register<AbilityDB>();
  ComponentRegistry::Register<CreepDB>();
  ComponentRegistry::Register<FPSWeapon>();
  ComponentRegistry::Register<FPSWeaponDB>();
  ComponentRegistry::Register<GameControl>();
  ComponentRegistry::Register<ObjectPoolManager>();
  ComponentRegistry::Register<PerkDB>();
  ComponentRegistry::Register<ResourceDB>();
  ComponentRegistry::Register<ResourceManager>();
  ComponentRegistry::Register<RscTowerPump>();
  ComponentRegistry::Register<TowerDB>();
}

}  // namespace Vantor
