#pragma once
// One upgrade button of the tower panel: the icon of the tower it turns into and the cost.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vantor {

class UI_UpgradeButton : public engine::Component {
  ENGINE_COMPONENT(UI_UpgradeButton)
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Cost;
  /// Carried; the panel does not write it.
  engine::Ref<engine::Image> Icon_Upgrade;

  void Reflect(engine::Fields& f) override;
  void AssignButtonDetails(const std::string& icon, int cost);
};

}  // namespace Vantor
