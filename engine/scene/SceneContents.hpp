#pragma once
// What a group of objects needs loaded: the cached templates their references lead to (and what those refer to in
// turn) and the asset paths (pictures, sound clips) of every asset field on the way, with those its components
// name as loaded when they start. The scene preload gathers it
// for the scene to come, and the release of unused caches for the objects still alive.
#include <set>
#include <string>

#include "engine/core/GameObject.hpp"

namespace engine {

struct SceneContents {
  /// Data paths of the cached templates reached, without ".json".
  std::set<std::string, std::less<>> templates;
  /// Asset paths, as the fields give them.
  std::set<std::string, std::less<>> assets;

  /// Adds what `root`'s tree uses, following its references into other trees (templates or not) once each.
  void Add(const GameObject& root);

 private:
  std::set<const GameObject*> walked_;
};

}  // namespace engine
