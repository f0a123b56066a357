#pragma once
// An interface button and its optional parts found by child name: two more texts ("TextAlt", "TextAlt2"), a
// cooldown overlay ("TimeOverlay", switched off when found), a cancel image ("Cancel"), a cost text
// ("Text_UpgradeAmount") and a highlight ("Highlight"), and the element's own Button.
#include "game/ui/UIObject.hpp"

namespace engine {
class Button;
}

namespace Vantor {

class UIButton : public UIObject {
 public:
  engine::Ref<engine::Text> labelAlt;
  engine::Ref<engine::Text> labelAlt2;
  engine::Ref<engine::Image> imgTimer;
  engine::Ref<engine::Image> imgCancelAbility;
  engine::Ref<engine::Text> labelCost;
  engine::Ref<engine::Image> imgHighlight;
  engine::Ref<engine::Button> button;

  UIButton() = default;
  explicit UIButton(engine::GameObject* element);

  void Init() override;
  /// Shows or hides the element.
  void SetActive(bool flag) const;
  /// Shows or hides one optional part (nothing when the button lacks it).
  static void SetPartActive(const engine::Ref<engine::Image>& part, bool flag);
  /// Whether the button can be pressed now.
  bool IsInteractable() const;
  void SetInteractable(bool flag) const;

  static UIButton Clone(const engine::GameObject& srcObj, std::string_view name = {},
                        const engine::Vec3& posOffset = {0, 0, 0});
};

}  // namespace Vantor
