/*
 * Makes the unit-side component types known to the engine's ComponentRegistry, one Register call
 * per type.
 */
#include "game/RegisterGameTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/units/AnimatedDefender.hpp"
#include "game/units/Animation_Helper.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/DamageTableDB.hpp"
#include "game/units/ShootObject.hpp"
#include "game/units/Sprite_Positioning.hpp"
#include "game/units/Unit.hpp"
#include "game/units/UnitAnimation.hpp"
#include "game/units/UnitAudio.hpp"
#include "game/units/UnitSentry.hpp"

namespace Vantor {

// Only classes derived from the engine's Component belong here. Plain structs such as Buff, Dot or
// Critical are held as values and reflected by their owners, so they need no entry.
void RegisterUnitsTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AnimatedDefender>();
  ComponentRegistry::Register<Animation_Helper>();
  ComponentRegistry::Register<DamageTable>();
  ComponentRegistry::Register<DamageTableDB>();
  ComponentRegistry::Register<ShootObject>();
  ComponentRegistry::Register<Sprite_Positioning>();
  ComponentRegistry::Register<Unit>();
  ComponentRegistry::Register<UnitAnimation>();
  ComponentRegistry::Register<UnitAudio>();
  ComponentRegistry::Register<UnitSentry>();
}

}  // namespace Vantor
