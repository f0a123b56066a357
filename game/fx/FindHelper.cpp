/*
 * Searches a transform tree by recursion, testing all direct children before descending; the
 * starting object's own name is not tested.
 */
#include "game/fx/FindHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

engine::Transform* FindHelper::FindNestedChild(const engine::Transform& parent, std::string_view childName) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.GetChild(i)->gameObject()->name() == childName) return parent.GetChild(i);
  // A deep match under the first child wins over a shallower one under the second.
  for (int i = 0; i < parent.childCount(); ++i)
    if (engine::Transform* found = FindNestedChild(*parent.GetChild(i), childName)) return found;
  return nullptr;
}
