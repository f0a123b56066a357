/*
 * Wraps one button element and keeps references to its optional highlight children. The references
 * are looked up on construction and again on Init, and a child that is absent is simply skipped
 * when switched.
 */
#include "game/ui/UIPerkItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Interface.hpp"
#include "game/ui/UI.hpp"

namespace Vantor {

UIPerkItem::UIPerkItem(engine::GameObject* element) : UIButton(element) { FindHighlights(); }

void UIPerkItem::Init() {
  UIButton::Init();
  FindHighlights();
}

// Without a root the references stay as they were. A lookup also resets the look: selection and
// connector go off until the owner switches them on again.
void UIPerkItem::FindHighlights() {
  engine::GameObject* root = rootObj.get();
  if (!root) return;
  selectHighlight = engine::Interface::FindChild(*root, "SelectHighlight");
  purchasedHighlight = engine::Interface::FindChild(*root, "PurchasedHighlight");
  unavailableHighlight = engine::Interface::FindChild(*root, "UnavailableHighlight");
  connector = engine::Interface::FindChild(*root, "Connector");
  connectorBG = engine::Interface::FindChild(*root, "ConnectorBG");
  SetPartOn(selectHighlight, false);
  SetPartOn(connector, false);
}

void UIPerkItem::SetPartOn(const engine::Ref<engine::GameObject>& part, bool on) {
  // Comparing with activeSelf first means SetActive is called only for a real change.
  if (engine::GameObject* object = part.get(); object && object->activeSelf() != on) object->SetActive(on);
}

UIPerkItem UIPerkItem::Clone(const engine::GameObject& srcObj, std::string_view name, const engine::Vec3& posOffset) {
  return UIPerkItem(UI::Clone(srcObj, name, posOffset));
}

}  // namespace Vantor
