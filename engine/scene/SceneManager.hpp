#pragma once
// Scenes by name: "<data>/scenes/<name>.json". Loading one destroys every root object of the current world not
// marked dontDestroyOnLoad (their routines end, OnDisable/OnDestroy run), then brings in the new scene's objects,
// all of which exist before the first of them wakes. Acts on World::current(), which must exist.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/scene/AsyncLoad.hpp"

namespace engine::SceneManager {

/// Reads and checks the scene now and switches to it at the end of the current frame. Answers false, logging the
/// problems (file, JSON pointer, what was expected), when the scene is missing or bad; the old scene then stays.
/// A later request in the same frame replaces an earlier one.
bool LoadScene(std::string_view name);

/// Starts loading over the following frames; the switch happens at the end of the frame in which the last object is
/// built. Owned by the world's scene service and valid while the world lives; never nullptr. A missing or bad scene
/// gives a load that is done and failed (and a logged error).
AsyncLoad* LoadSceneAsync(std::string_view name);

/// Loads and switches at once (start-up and tests). Must not be called from inside a frame: there it logs an error
/// and falls back to LoadScene. Answers false, keeping the old scene, when the scene is missing or bad.
bool LoadSceneNow(std::string_view name);

/// Name of the last scene switched to; empty before any.
std::string GetActiveSceneName();

/// Told the new scene's name after each switch, once every object of the new scene exists and has had Awake and
/// OnEnable (before their Start).
using SceneLoadedHandler = std::function<void(const std::string& sceneName)>;
/// Registers `handler` for the current world's switches, tied to `owner` (an Event subscription, engine/core/
/// Event.hpp): once `owner` is destroyed the handler is never called again. Handlers are told in the order they were
/// added; one added or removed while the others are being told takes effect from the next switch. When a handler
/// switches again at once (LoadSceneNow), the handlers not yet told hear only the newer scene. Answers an id for
/// RemoveSceneLoadedHandler (never 0).
SubscriptionId AddSceneLoadedHandler(const Object& owner, SceneLoadedHandler handler);
/// Removes a handler (nothing happens for an unknown id).
void RemoveSceneLoadedHandler(SubscriptionId id);

}  // namespace engine::SceneManager
