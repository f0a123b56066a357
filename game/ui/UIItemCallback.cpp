#include "game/ui/UIItemCallback.hpp"

#include "engine/core/GameObject.hpp"

namespace Vantor {

void UIItemCallback::Awake() { thisObj = gameObject(); }

// A copy made before its Awake (or whose source's thisObj was remapped) still names its own object.
void UIItemCallback::OnPointerEnter(const engine::PointerEventData&) {
  if (enterCB) enterCB(gameObject());
}
void UIItemCallback::OnPointerExit(const engine::PointerEventData&) {
  if (exitCB) exitCB(gameObject());
}
void UIItemCallback::OnPointerDown(const engine::PointerEventData& event) {
  if (downCB) downCB(gameObject(), event.pointerId);
}
void UIItemCallback::OnPointerUp(const engine::PointerEventData& event) {
  if (upCB) upCB(gameObject(), event.pointerId);
}

}  // namespace Vantor
