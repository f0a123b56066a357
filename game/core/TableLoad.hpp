#pragma once
// Loading a table holder: the component T on the template at `path`, with a clear message when it is missing.
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"

namespace Vantor {

/// The holder T on the cached template at `path`; nullptr (logged, naming the file) when the file is missing or
/// bad or its root has no T.
template <class T>
const T* LoadTable(std::string_view path) {
  const engine::GameObject* root = engine::Resources::Load(path);
  if (!root) return nullptr;  // the loader has logged the file and the problem
  const T* holder = root->GetComponent<T>();
  if (!holder) engine::Log::Error("{}.json: the root object has no {} component", path, T::StaticTypeName());
  return holder;
}

}  // namespace Vantor
