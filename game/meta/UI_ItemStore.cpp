/*
 * Extends the info display with price, owned count and buying. Each refresh reads the count from
 * the store again, so after a purchase Buy only has to call UpdateDisplay.
 */
#include "game/meta/UI_ItemStore.hpp"

#include "engine/core/Fields.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/ItemList.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void UI_ItemStore::Start() { SetDisplay(ItemList::LifeID); }

void UI_ItemStore::UpdateDisplay() {
  UI_InfoDisplay::UpdateDisplay();
  // The base call returns early without a selection but cannot stop this override, so the check is
  // repeated before the ID is used.
  if (!hasSelection_) return;
  if (engine::Text* cost = _itemCost.get()) cost->SetText(std::to_string(ItemList::CostOf(_selectedInfo.ID)));
  if (engine::Text* count = _itemCount.get())
    count->SetText("x" + std::to_string(PlayerPrefUtil::GetItemCount(_selectedInfo.ID)));
}

void UI_ItemStore::Buy() {
  if (!hasSelection_) return;
  const int price = ItemList::CostOf(_selectedInfo.ID);
  // This must precede BuyItem, whose balance check would let a negative price through and raise
  // the balance.
  if (price < 0) return;  // the Items table holds only items that are sold
  if (PlayerPrefUtil::BuyItem(_selectedInfo.ID, price)) UpdateDisplay();
}

void UI_ItemStore::OnEnable() {
  UI_InfoDisplay::OnEnable();
  engine::UIActions::Register("UI_ItemStore.Buy", *this, [this](const engine::UIActionCall&) { Buy(); });
}

void UI_ItemStore::Reflect(engine::Fields& f) {
  UI_InfoDisplay::Reflect(f);
  f("_itemCost", _itemCost)("_itemCount", _itemCount);
}
