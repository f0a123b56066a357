#include "engine/RegisterEngineTypes.hpp"

#include "engine/audio/RegisterAudioTypes.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/RegisterUITypes.hpp"

namespace engine {

// Core, input, store and scene have no component types that data can name. Of physics, levels name the box
// collider (build platforms and the obstacles on them).
void RegisterEngineTypes() {
  ComponentRegistry::Register<BoxCollider>();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterUITypes();
}

}  // namespace engine
