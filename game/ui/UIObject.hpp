#pragma once
// One interface element and the parts of it the panels write: its rectangle, its own image, the image of its child
// "Image" and the text of its child "Text". A small value that holds weak handles, so it may outlive the element.
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/Callback.hpp"
#include "game/ui/CallbackInputDependent.hpp"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Vantor {

class UIItemCallback;

/// The icon of a resource whose table entry names none: a coin.
inline constexpr const char* kDefaultResourceIcon = "ui/icons/sell.svg";

class UIObject {
 public:
  engine::Ref<engine::GameObject> rootObj;
  engine::Ref<engine::RectTransform> rectT;
  engine::Ref<engine::Image> imgRoot;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> label;
  engine::Ref<UIItemCallback> itemCallback;

  UIObject() = default;
  /// Wraps `element` and finds its parts (Init).
  explicit UIObject(engine::GameObject* element);
  virtual ~UIObject() = default;
  UIObject(const UIObject&) = default;
  UIObject& operator=(const UIObject&) = default;

  /// Finds the parts below rootObj again.
  virtual void Init();
  /// Adds a UIItemCallback to the element (once) and gives it the four functions; an empty function is skipped.
  void SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up);
  /// The element, or nullptr once it is gone; valid during this call.
  engine::GameObject* element() const { return rootObj.get(); }
  /// Sets the label's text when there is a label.
  void SetLabel(std::string_view text) const;
  /// Sets the icon image's sprite when there is one.
  void SetIcon(std::string_view sprite) const;
  /// Places the element at a local position (interface units of its parent).
  void SetLocalPosition(const engine::Vec3& position) const;

  /// Clones `srcObj` beside it (UI::Clone) and wraps the copy.
  static UIObject Clone(const engine::GameObject& srcObj, std::string_view name = {},
                        const engine::Vec3& posOffset = {0, 0, 0});
};

}  // namespace Vantor
