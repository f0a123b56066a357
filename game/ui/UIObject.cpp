/*
 * Wraps one interface element as a set of handles that Init looks up, so that later writes go
 * straight to the parts. The setters test their handle first and do nothing when the part is
 * missing. After children are replaced, Init has to run again, or the handles stay on the old
 * ones.
 */
#include "game/ui/UIObject.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UI.hpp"
#include "game/ui/UIItemCallback.hpp"

namespace Vantor {

namespace {

// Gives an empty handle when the named child is missing.
template <class T>
engine::Ref<T> ChildComponent(engine::GameObject& root, std::string_view name) {
  engine::GameObject* child = engine::Interface::FindChild(root, name);
  return child ? engine::Ref<T>(child->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

// A virtual call in a constructor does not reach a derived override, so a derived class has to run
// its own Init.
UIObject::UIObject(engine::GameObject* element) : rootObj(element) { Init(); }

void UIObject::Init() {
  engine::GameObject* root = rootObj.get();
  if (!root) return;
  rectT = root->GetComponent<engine::RectTransform>();
  imgRoot = root->GetComponent<engine::Image>();
  imgIcon = ChildComponent<engine::Image>(*root, "Image");
  label = ChildComponent<engine::Text>(*root, "Text");
  itemCallback = root->GetComponent<UIItemCallback>();
}

void UIObject::SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up) {
  engine::GameObject* root = rootObj.get();
  if (!root) return;
  // The element is asked, not itemCallback, because another UIObject for the same element may have
  // added the component since Init.
  UIItemCallback* callback = root->GetComponent<UIItemCallback>();
  if (!callback) callback = root->AddComponent<UIItemCallback>();
  callback->SetEnterCallback(std::move(enter));
  callback->SetExitCallback(std::move(exit));
  callback->SetDownCallback(std::move(down));
  callback->SetUpCallback(std::move(up));
  itemCallback = callback;
}

void UIObject::SetLabel(std::string_view text) const {
  if (engine::Text* t = label.get()) t->SetText(std::string(text));
}

void UIObject::SetIcon(std::string_view sprite) const {
  if (engine::Image* image = imgIcon.get()) image->sprite = std::string(sprite);
}

void UIObject::SetLocalPosition(const engine::Vec3& position) const {
  if (engine::GameObject* root = rootObj.get()) root->transform().SetLocalPosition(position);
}

UIObject UIObject::Clone(const engine::GameObject& srcObj, std::string_view name, const engine::Vec3& posOffset) {
  return UIObject(UI::Clone(srcObj, name, posOffset));
}

}  // namespace Vantor
