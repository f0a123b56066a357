/*
 * Registers the shared test components so that files can name them.
 */
#include "SceneTestData.hpp"
#include "engine/scene/ComponentRegistry.hpp"

ENGINE_REGISTER_COMPONENT(scenetest::SceneProbe);
ENGINE_REGISTER_COMPONENT(scenetest::SceneMarker);
ENGINE_REGISTER_COMPONENT(scenetest::SceneClash);
