#pragma once
// Everyday operations on interface elements for game code: clone beside, find by name, show and hide, the pointer.
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {
namespace Interface {

/// A copy of `source` under the same parent, named `name` (the source's name when empty), at the source's local
/// position plus `offset`, with local scale 1. The copy is owned by the parent (the world for a root); nullptr when
/// the source is a template or not in a world.
GameObject* Clone(const GameObject& source, std::string_view name = {}, const Vec3& offset = {0, 0, 0});
/// The first descendant named `name`, depth first in child order, inactive ones included; nullptr if none.
GameObject* FindChild(const GameObject& root, std::string_view name);
/// Shows or hides the element (and everything below it).
void SetVisible(GameObject& element, bool visible);
/// Local position far above the screen: the element stays active (and its routines run) but is out of view.
inline constexpr Vec3 OutOfView{0, 99999, 0};
void MoveOutOfView(GameObject& element);
/// Whether the pointer (-1 mouse, else finger id) was over an element this frame; false with no event system.
bool IsPointerOverElement(int pointerId);
/// The topmost element under a screen point, or nullptr (also with no event system).
GameObject* ElementAt(const Vec2& screenPoint);

}  // namespace Interface
}  // namespace engine
