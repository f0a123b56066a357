/*
 * Walks object trees with two explicit stacks, one of roots still to visit and one of objects
 * within the current tree. Reflecting a component calls back for its references and asset paths,
 * and a reference pushes the root of its target's tree, so the walk goes on until no new tree
 * turns up. The set of walked roots outlives a call, so later calls skip trees already seen.
 */
#include "engine/scene/SceneContents.hpp"

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/scene/Resources.hpp"

namespace engine {
namespace {

// Gives nullptr for a null object or one that is neither a game object nor a component.
const GameObject* RootOf(const Object* object) {
  const auto* gameObject = dynamic_cast<const GameObject*>(object);
  if (!gameObject)
    if (const auto* component = dynamic_cast<const Component*>(object)) gameObject = component->gameObject();
  while (gameObject && gameObject->parent()) gameObject = gameObject->parent();
  return gameObject;
}

}  // namespace

void SceneContents::Add(const GameObject& root) {
  std::vector<const GameObject*> roots{&root};
  std::vector<std::string> atStart;
  Fields visit = Fields::ForVisit(
      [&](ObjectId id) {
        if (const GameObject* target = RootOf(Object::Find(id)); target && !walked_.contains(target))
          roots.push_back(target);
      },
      [&](const std::string& path) { assets.insert(path); });
  while (!roots.empty()) {
    const GameObject* next = roots.back();
    roots.pop_back();
    // A root can be pushed twice before its first visit, for example by two fields naming the same
    // template; the second pop stops here. This also ends reference cycles.
    if (!walked_.insert(next).second) continue;
    if (std::string path = Resources::PathOf(next); !path.empty()) templates.insert(std::move(path));
    std::vector<const GameObject*> objects{next};
    while (!objects.empty()) {
      const GameObject* object = objects.back();
      objects.pop_back();
      // The visit only reads: every reference is written back as it was. Reflect is not const because the same
      // description also loads and remaps.
      for (const auto& component : object->components()) {
        const_cast<Component&>(*component).Reflect(visit);
        atStart.clear();
        component->AssetsAtStart(atStart);
        assets.insert(atStart.begin(), atStart.end());
      }
      for (int c = 0; c < object->childCount(); ++c) objects.push_back(object->GetChild(c));
    }
  }
}

}  // namespace engine
