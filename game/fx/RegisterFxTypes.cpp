/*
 * Hands the effect component types to the engine's ComponentRegistry, one Register call per type,
 * all from the single function RegisterFxTypes. Each type is passed as a template argument, so its
 * header is included above. A new effect component needs both an include and a Register line here.
 */
#include "engine/scene/ComponentRegistry.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/fx/AnimatedSetActive.hpp"
#include "game/fx/Animate_Periodic.hpp"
#include "game/fx/AudioHelper.hpp"
#include "game/fx/BGStar.hpp"
#include "game/fx/Blink_MGMuzzle.hpp"
#include "game/fx/CombineMesh.hpp"
#include "game/fx/Deactivate_Object.hpp"
#include "game/fx/DebugOutput.hpp"
#include "game/fx/Hover.hpp"
#include "game/fx/LaserFade.hpp"
#include "game/fx/OpenURL.hpp"
#include "game/fx/RandomRotate.hpp"
#include "game/fx/RotateYaxis.hpp"
#include "game/fx/SelfDeactivator.hpp"
#include "game/fx/SillySCript.hpp"

namespace Vantor {

void RegisterFxTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Animate_Periodic>();
  ComponentRegistry::Register<AnimatedSetActive>();
  ComponentRegistry::Register<Blink_MGMuzzle>();
  ComponentRegistry::Register<CombineMesh>();
  ComponentRegistry::Register<Deactivate_Object>();
  ComponentRegistry::Register<DebugOutput>();
  ComponentRegistry::Register<LaserFade>();
  ComponentRegistry::Register<OpenURL>();
  ComponentRegistry::Register<RandomRotate>();
  ComponentRegistry::Register<RotateYaxis>();
  ComponentRegistry::Register<SelfDeactivator>();
  ComponentRegistry::Register<Hover>();
  ComponentRegistry::Register<BGStar>();
  // This type has no behaviour of its own, but scene objects carry it, so it is registered like
  // the others.
  ComponentRegistry::Register<SillySCript>();
  ComponentRegistry::Register<AudioHelper>();
}

}  // namespace Vantor
