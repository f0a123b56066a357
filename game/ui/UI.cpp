/*
 * Forwards each helper to engine::Interface with its arguments unchanged and keeps no state, so a
 * caller needs just this class for them.
 */
#include "game/ui/UI.hpp"

#include "engine/ui/Interface.hpp"

namespace Vantor {

bool UI::IsCursorOnUI(int inputID) { return engine::Interface::IsPointerOverElement(inputID); }

engine::GameObject* UI::Clone(const engine::GameObject& srcObj, std::string_view name, const engine::Vec3& posOffset) {
  return engine::Interface::Clone(srcObj, name, posOffset);
}

engine::GameObject* UI::GetHoveredUIElement(const engine::Vec2& cursorPos) {
  return engine::Interface::ElementAt(cursorPos);
}

}  // namespace Vantor
