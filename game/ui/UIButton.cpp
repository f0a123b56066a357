/*
 * Wraps an interface element by looking up its optional parts by child name once and keeping
 * references to them. A part the element lacks stays an empty reference, and the setters here skip
 * it, so one class serves buttons of different layouts.
 */
#include "game/ui/UIButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UI.hpp"

namespace Vantor {

namespace {

template <class T>
engine::Ref<T> Part(engine::GameObject& root, std::string_view name) {
  // Gives an empty reference when there is no such child.
  engine::GameObject* child = engine::Interface::FindChild(root, name);
  return child ? engine::Ref<T>(child->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

UIButton::UIButton(engine::GameObject* element) {
  // Must be set before Init, which searches below it.
  rootObj = element;
  Init();
}

void UIButton::Init() {
  UIObject::Init();
  engine::GameObject* root = rootObj.get();
  if (!root) return;
  labelAlt = Part<engine::Text>(*root, "TextAlt");
  labelAlt2 = Part<engine::Text>(*root, "TextAlt2");
  imgTimer = Part<engine::Image>(*root, "TimeOverlay");
  // SetPartActive accepts an empty reference, so a button without this overlay needs no check.
  SetPartActive(imgTimer, false);
  imgCancelAbility = Part<engine::Image>(*root, "Cancel");
  labelCost = Part<engine::Text>(*root, "Text_UpgradeAmount");
  imgHighlight = Part<engine::Image>(*root, "Highlight");
  button = root->GetComponent<engine::Button>();
}

void UIButton::SetActive(bool flag) const {
  if (engine::GameObject* root = rootObj.get()) root->SetActive(flag);
}

void UIButton::SetPartActive(const engine::Ref<engine::Image>& part, bool flag) {
  if (engine::Image* image = part.get()) image->gameObject()->SetActive(flag);
}

bool UIButton::IsInteractable() const {
  const engine::Button* b = button.get();
  // An element without a Button counts as pressable.
  return !b || b->interactable;
}

void UIButton::SetInteractable(bool flag) const {
  if (engine::Button* b = button.get()) b->SetInteractable(flag);
}

UIButton UIButton::Clone(const engine::GameObject& srcObj, std::string_view name, const engine::Vec3& posOffset) {
  // The constructor runs Init on the copy, so its references point at the copy's parts, not the
  // source's.
  return UIButton(UI::Clone(srcObj, name, posOffset));
}

}  // namespace Vantor
