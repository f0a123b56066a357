#pragma once
// A counter of one item kind in the backpack: every frame it shows how many of them the store holds.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace Vantor {

class UI_BackpackItem : public engine::Component {
  ENGINE_COMPONENT(UI_BackpackItem)
  /// The item ID whose count it shows.
  std::string ItemKey;
  engine::Ref<engine::Text> _remainingUsesText;

  /// Shown folded away, it catches up as the backpack opens.
  void OnEnable() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;
  void UpdateDisplay(int remainingUses);
};

}  // namespace Vantor
