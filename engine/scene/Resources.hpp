#pragma once
// Templates (prefabs) and data holders loaded by data path, e.g. Resources::Load("DB_Vantor/TowerDB") reads
// "<data>/DB_Vantor/TowerDB.json" once and keeps the template tree until Clear(). Templates are never in play:
// copy them into the world with Instantiate. The file format is described in engine/scene/README.md.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/scene/DataError.hpp"

namespace engine::Resources {

/// The template root loaded from `<data>/<path>.json` (the ".json" may be given or left out), owned by the cache.
/// nullptr when the file is missing or bad; every problem is logged once (file, JSON pointer, what was expected)
/// and the failure is remembered until Clear(), so asking again does not log again.
const GameObject* Load(std::string_view path);

/// The component T on the loaded template's root, or nullptr if the template failed or has none.
template <class T>
const T* Load(std::string_view path) {
  const GameObject* root = Load(path);
  return root ? root->GetComponent<T>() : nullptr;
}

/// The problems that made `path` fail to load (empty if it loaded or was never asked for).
std::vector<DataError> Errors(std::string_view path);

/// The data path (without ".json") of the cached template whose root is `object`, or whose root holds the
/// component `object`; empty if it is neither.
std::string PathOf(const Object* object);

/// True while the file of `path` is being read (a template that, directly or not, refers to itself).
bool IsLoading(std::string_view path);

/// The data paths of the cached templates (those that loaded and those that failed), sorted.
std::vector<std::string> CachedPaths();

/// Frees every cached template whose path `keep` lacks, and forgets failures not kept; handles into the freed ones
/// read as none afterwards. Answers how many templates were freed. Not while a template loads.
size_t ReleaseExcept(const std::set<std::string, std::less<>>& keep);

/// Frees every cached template; handles into them read as none afterwards (tests, data reloads).
void Clear();

}  // namespace engine::Resources
