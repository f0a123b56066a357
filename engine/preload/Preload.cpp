/*
 * Forwards each call to the preload service of the current world, looked up anew every time and
 * never kept. Without one, Failed is false and SceneName is empty.
 */
#include "engine/preload/Preload.hpp"

#include "engine/preload/PreloadService.hpp"

namespace engine::Preload {

void Scene(std::string_view name, std::vector<std::string> templates) {
  if (PreloadService* service = PreloadService::current()) service->Scene(name, std::move(templates));
}

bool IsDone() {
  PreloadService* service = PreloadService::current();
  return !service || service->IsDone();
}

bool Failed() {
  PreloadService* service = PreloadService::current();
  return service && service->Failed();
}

// Returns a copy, because the service's own string is destroyed with its job.
std::string SceneName() {
  PreloadService* service = PreloadService::current();
  return service ? service->sceneName() : std::string();
}

void Cancel() {
  if (PreloadService* service = PreloadService::current()) service->Cancel();
}

void ReleaseUnused() {
  if (PreloadService* service = PreloadService::current()) service->ReleaseUnused();
}

}  // namespace engine::Preload
