/*
 * Shows the stored count of ItemKey, read afresh each frame so that nobody has to announce a
 * change.
 */
#include "game/ui/UI_BackpackItem.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace Vantor {

// Updates at once, so that an old number is not left standing until the next Update.
void UI_BackpackItem::OnEnable() { Update(); }

void UI_BackpackItem::Update() { UpdateDisplay(PlayerPrefUtil::GetItemCount(ItemKey)); }

void UI_BackpackItem::Reflect(engine::Fields& f) { f("ItemKey", ItemKey)("_remainingUsesText", _remainingUsesText); }

void UI_BackpackItem::UpdateDisplay(int remainingUses) {
  // A damaged stored count never shows below nothing.
  if (engine::Text* text = _remainingUsesText.get()) text->SetText(std::to_string(std::max(0, remainingUses)));
}

}  // namespace Vantor
