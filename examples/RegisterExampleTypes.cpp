/*
 * Enters each sample component type in the ComponentRegistry; a new one needs its own line here.
 */
#include "examples/RegisterExampleTypes.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "examples/SampleMenu.hpp"
#include "examples/SoundOnKey.hpp"

namespace examples {

void RegisterExampleTypes() {
  engine::ComponentRegistry::Register<SampleMenu>();
  engine::ComponentRegistry::Register<SoundOnKey>();
}

}  // namespace examples
