#pragma once
// One button of the perk menu and its highlights found by child name: "SelectHighlight" (the chosen perk),
// "PurchasedHighlight" (bought), "UnavailableHighlight" (not yet buyable), and the line to the perk, "Connector"
// (on once bought) over its background "ConnectorBG".
#include "game/ui/UIButton.hpp"

namespace Vantor {

class UIPerkItem : public UIButton {
 public:
  int perkID = -1;
  engine::Ref<engine::GameObject> selectHighlight;
  engine::Ref<engine::GameObject> purchasedHighlight;
  engine::Ref<engine::GameObject> unavailableHighlight;
  engine::Ref<engine::GameObject> connector;
  engine::Ref<engine::GameObject> connectorBG;

  UIPerkItem() = default;
  explicit UIPerkItem(engine::GameObject* element);

  void Init() override;
  /// Switches one part on or off (nothing when the button lacks it).
  static void SetPartOn(const engine::Ref<engine::GameObject>& part, bool on);

  static UIPerkItem Clone(const engine::GameObject& srcObj, std::string_view name,
                          const engine::Vec3& posOffset = {0, 0, 0});

 private:
  void FindHighlights();
};

}  // namespace Vantor
