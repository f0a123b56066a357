/*
 * Puts a tower's icon and its cost on an upgrade button, skipping either one whose reference is
 * not set.
 */
#include "game/ui/UI_UpgradeButton.hpp"

#include "engine/core/Fields.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Vantor {

void UI_UpgradeButton::Reflect(engine::Fields& f) { f("Icon", Icon)("Cost", Cost)("Icon_Upgrade", Icon_Upgrade); }

void UI_UpgradeButton::AssignButtonDetails(const std::string& icon, int cost) {
  if (engine::Image* image = Icon.get()) image->sprite = icon;
  if (engine::Text* text = Cost.get()) text->SetText(std::to_string(cost));
}

}  // namespace Vantor
