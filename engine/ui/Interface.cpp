/*
 * Helpers for game code that copy, find, hide and move elements through GameObject calls, and
 * answer pointer questions through the current event system, with false or nullptr when there is
 * none.
 */
#include "engine/ui/Interface.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
namespace Interface {

GameObject* Clone(const GameObject& source, std::string_view name, const Vec3& offset) {
  World* world = source.world();
  if (!world) return nullptr;
  GameObject* copy = world->Instantiate(source, source.parent());
  copy->SetName(name.empty() ? source.name() : std::string(name));
  copy->transform().SetLocalPosition(source.transform().localPosition() + offset);
  // The copy does not keep the source's scale, whatever it was.
  copy->transform().SetLocalScale({1, 1, 1});
  return copy;
}

// The root itself is not tested. A match deep under the first child wins over a second child of
// that name.
GameObject* FindChild(const GameObject& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    GameObject* child = root.GetChild(i);
    if (child->name() == name) return child;
    if (GameObject* found = FindChild(*child, name)) return found;
  }
  return nullptr;
}

void SetVisible(GameObject& element, bool visible) { element.SetActive(visible); }

// The old position is not kept; a caller that wants the element back must remember it.
void MoveOutOfView(GameObject& element) { element.transform().SetLocalPosition(OutOfView); }

bool IsPointerOverElement(int pointerId) {
  EventSystem* events = EventSystem::current();
  return events && events->IsPointerOverElement(pointerId);
}

GameObject* ElementAt(const Vec2& screenPoint) {
  EventSystem* events = EventSystem::current();
  return events ? events->RaycastTopmost(screenPoint) : nullptr;
}

}  // namespace Interface
}  // namespace engine
