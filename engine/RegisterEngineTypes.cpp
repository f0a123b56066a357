#include "engine/RegisterEngineTypes.hpp"

#include "engine/audio/RegisterAudioTypes.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "engine/ui/RegisterUITypes.hpp"

namespace engine {

// Core, physics, input, store and scene have no component types that data can name.
void RegisterEngineTypes() {
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterUITypes();
}

}  // namespace engine
