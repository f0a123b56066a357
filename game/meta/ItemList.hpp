/*
 * Keeps the store's item IDs and prices as compile-time constants. Each item has an ID and a cost
 * constant, which ItemIDToItemCost pairs up for CostOf to search. A new item needs both constants,
 * a row in that table and a larger array size.
 */
#pragma once
// The backpack items sold in the item store and their prices in Pounamu.
#include <array>
#include <string_view>
#include <utility>

class ItemList {
 public:
  // Everything is static, so no object of this class can be made.
  ItemList() = delete;
  static constexpr std::string_view LifeID = "Life";
  static constexpr int LifeCost = 350;
  static constexpr std::string_view CoinID = "Coin";
  static constexpr int CoinCost = 850;
  static constexpr std::string_view WahineID = "Wahine";
  static constexpr int WahineCost = 200;
  static constexpr std::string_view AssassinID = "Assassin";
  static constexpr int AssassinCost = 550;
  static constexpr std::string_view TehokioiID = "Tehokioi";
  static constexpr int TehokioiCost = 350;
  static constexpr std::string_view GiantID = "Giant";
  static constexpr int GiantCost = 750;

  /// Item ID -> price, in store order.
  static constexpr std::array<std::pair<std::string_view, int>, 6> ItemIDToItemCost = {{{LifeID, LifeCost},
                                                                                        {CoinID, CoinCost},
                                                                                        {WahineID, WahineCost},
                                                                                        {AssassinID, AssassinCost},
                                                                                        {TehokioiID, TehokioiCost},
                                                                                        {GiantID, GiantCost}}};
  /// The price of `itemID`; -1 for an ID that is not sold.
  static constexpr int CostOf(std::string_view itemID) {
    // Returns at the first match, so IDs must be distinct. "Coin" passes over Life and gives 850.
    for (const auto& [id, cost] : ItemIDToItemCost)
      if (id == itemID) return cost;
    // Callers must test for -1 before charging: subtracting it from a balance would add 1.
    return -1;
  }
};
