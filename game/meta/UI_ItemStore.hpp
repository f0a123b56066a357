#pragma once
// The item store: an info display over the "Items" table with the selected item's price, how many the player has,
// and a buy button ("UI_ItemStore.Buy"). Item buttons call "UI_ItemStore.SetDisplay" with an item ID.
#include "game/meta/UI_InfoDisplay.hpp"

class UI_ItemStore : public UI_InfoDisplay {
  ENGINE_COMPONENT(UI_ItemStore)
  UI_ItemStore() { Selected = InfoType::Items; }

  engine::Ref<engine::Text> _itemCost;
  /// Optional: the count of the selected item in the backpack.
  engine::Ref<engine::Text> _itemCount;

  /// Opens on "Life".
  void Start() override;
  void UpdateDisplay() override;
  /// Buys one of the selected item when the Pounamu covers its price; otherwise nothing happens.
  void Buy();

  void OnEnable() override;
  void Reflect(engine::Fields& f) override;
};
