#pragma once
// Finding a level's components while the scene is still waking. A scene's objects all exist before the first of
// them wakes, but they are switched on one root at a time, so during the level controller's start-up the objects
// after it in the file are not yet active. These look at objects that are active themselves all the way up
// (that is, active or about to be), in the world's order: roots in creation order, each depth first.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace Vantor {

/// Whether the object and every ancestor have their own active flag set.
inline bool ActiveAllTheWayUp(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (!o->activeSelf()) return false;
  return true;
}

/// Every T of the current world's scene, in the world's order; owned by the world, valid during this call.
template <class T>
std::vector<T*> FindAllInScene() {
  std::vector<T*> found;
  engine::World* world = engine::World::current();
  if (!world) return found;
  for (engine::GameObject* object : world->AllObjects())
    if (!object->destroyRequested() && ActiveAllTheWayUp(*object))
      for (T* component : object->GetComponents<T>()) found.push_back(component);
  return found;
}

/// The first T of the current world's scene, or nullptr.
template <class T>
T* FindInScene() {
  std::vector<T*> all = FindAllInScene<T>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace Vantor
