/*
 * Each function forwards to the scene service of the current world. Loading and adding a handler
 * assert that there is one, while asking for the active name and removing a handler accept its
 * absence.
 */
#include "engine/scene/SceneManager.hpp"

#include <cassert>

#include "engine/scene/SceneService.hpp"

namespace engine {
namespace {
// With asserts compiled out this can return nullptr, which is why callers still test it and answer
// false, nullptr or 0.
SceneService* Service() {
  SceneService* service = SceneService::current();
  assert(service && "scenes load into the current world, built with a scene service; create one first");
  return service;
}
}  // namespace

namespace SceneManager {

bool LoadScene(std::string_view name) {
  SceneService* service = Service();
  return service && service->Request(name);
}

AsyncLoad* LoadSceneAsync(std::string_view name) {
  SceneService* service = Service();
  return service ? service->RequestAsync(name) : nullptr;
}

bool LoadSceneNow(std::string_view name) {
  SceneService* service = Service();
  return service && service->LoadNow(name);
}

std::string GetActiveSceneName() {
  SceneService* service = SceneService::current();
  return service ? service->activeName() : std::string();
}

SubscriptionId AddSceneLoadedHandler(const Object& owner, SceneLoadedHandler handler) {
  SceneService* service = Service();
  return service ? service->AddHandler(owner, std::move(handler)) : 0;
}

void RemoveSceneLoadedHandler(SubscriptionId id) {
  // Without a service there is no handler to remove, so a late call does nothing.
  if (SceneService* service = SceneService::current()) service->RemoveHandler(id);
}

}  // namespace SceneManager
}  // namespace engine
