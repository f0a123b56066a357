/*
 * Adds AudioSource to the ComponentRegistry; a further audio component type needs its own line.
 */
#include "engine/audio/RegisterAudioTypes.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

void RegisterAudioTypes() {
  ComponentRegistry::Register<AudioSource>();
}

}  // namespace engine
