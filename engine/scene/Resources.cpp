#include "engine/scene/Resources.hpp"

#include <cassert>
#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/scene/ObjectLoader.hpp"

namespace engine::Resources {
namespace {

struct Entry {
  std::unique_ptr<GameObject> root;  // nullptr while loading or after a failure
  std::vector<DataError> errors;
  bool loading = false;
};

// std::map: entries keep their address while templates they refer to are added during their own load.
// Never destroyed: templates left at exit would otherwise be freed after the object registry they unregister from.
std::map<std::string, Entry, std::less<>>& Cache() {
  static auto* cache = new std::map<std::string, Entry, std::less<>>;
  return *cache;
}

// A template may refer to templates that refer to others; a long chain must not exhaust the stack.
constexpr int kMaxNesting = 32;
int g_nesting = 0;

std::string Key(std::string_view path) {
  std::string key(path);
  if (key.size() > 5 && key.ends_with(".json")) key.resize(key.size() - 5);
  return key;
}

}  // namespace

const GameObject* Load(std::string_view path) {
  std::string key = Key(path);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second.root.get();

  Entry& entry = Cache()[key];
  if (g_nesting >= kMaxNesting) {
    entry.errors.push_back({key + ".json", "", "templates refer to templates more than " +
                                                   std::to_string(kMaxNesting) + " deep"});
  } else {
    entry.loading = true;
    ++g_nesting;
    ObjectLoader loader(key + ".json", ObjectLoader::Kind::Template);
    bool ok = loader.LoadAll();
    --g_nesting;
    entry.loading = false;
    if (ok) entry.root = std::move(loader.TakeRoots().front());
    else entry.errors = loader.errors();
  }
  if (!entry.root) {
    for (const DataError& error : entry.errors) Log::Error("{}", error.ToString());
    Log::Error("Template \"{}\" not loaded", key);
  }
  return entry.root.get();
}

std::vector<DataError> Errors(std::string_view path) {
  auto it = Cache().find(Key(path));
  return it == Cache().end() ? std::vector<DataError>{} : it->second.errors;
}

std::string PathOf(const Object* object) {
  if (!object) return {};
  const GameObject* owner = dynamic_cast<const GameObject*>(object);
  if (!owner) {
    if (auto* component = dynamic_cast<const Component*>(object)) owner = component->gameObject();
  }
  for (const auto& [key, entry] : Cache())
    if (entry.root && entry.root.get() == owner) return key;
  return {};
}

bool IsLoading(std::string_view path) {
  auto it = Cache().find(Key(path));
  return it != Cache().end() && it->second.loading;
}

std::vector<std::string> CachedPaths() {
  std::vector<std::string> paths;
  for (const auto& [key, entry] : Cache()) paths.push_back(key);
  return paths;
}

size_t ReleaseExcept(const std::set<std::string, std::less<>>& keep) {
  assert(g_nesting == 0 && "templates cannot be released while a template loads");
  size_t freed = 0;
  for (auto it = Cache().begin(); it != Cache().end();) {
    if (keep.contains(it->first) || it->second.loading) {
      ++it;
      continue;
    }
    if (it->second.root) ++freed;
    it = Cache().erase(it);
  }
  return freed;
}

void Clear() {
  assert(g_nesting == 0 && "the template cache cannot be cleared while a template loads");
  Cache().clear();
}

}  // namespace engine::Resources
