// The price list, buying in the item store, and the Pounamu counter.
#include <gtest/gtest.h>

#include "engine/core/DataFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/meta/ItemList.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/meta/UI_ItemStore.hpp"
#include "game/meta/UI_PounamuDisplay.hpp"
#include "tests/support/HeadlessWorld.hpp"

using namespace engine;

namespace {

// Follows Pounamu from the stored balance through a purchase to the texts on screen. MakeStore
// wires a UI_ItemStore to a cost label while its object is inactive, then activates it and steps
// one frame, so the returned store already has its first item selected. Prices come from ItemList,
// balances and item counts go through PlayerPrefUtil, and the memory backend keeps them away from
// real preferences.
struct ItemStoreTest : ::testing::Test {
  World world{PlatformServices()};
  Text* cost = nullptr;
  void SetUp() override {
    PlayerPrefs::UseMemoryBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
  }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }
  UI_ItemStore* MakeStore() {
    GameObject* object = world.CreateObject("Store");
    object->SetActive(false);
    auto* store = object->AddComponent<UI_ItemStore>();
    // The fixture keeps the label of the store made last, so cost changes with each MakeStore
    // call.
    cost = world.CreateObject("Cost")->AddComponent<Text>();
    store->_itemCost = cost;
    object->SetActive(true);
    testsupport::Frames(world, 1);
    return store;
  }
};

TEST_F(ItemStoreTest, PricesAreAsListed) {
  const std::pair<std::string_view, int> expected[] = {{"Life", 350},     {"Coin", 850},     {"Wahine", 200},
                                                       {"Assassin", 550}, {"Tehokioi", 350}, {"Giant", 750}};
  for (const auto& [id, price] : expected) EXPECT_EQ(ItemList::CostOf(id), price) << id;
  // An ID without a price gives -1, not 0, so it cannot be mistaken for a free item.
  EXPECT_EQ(ItemList::CostOf("Pounamu"), -1);
  // The price list and PlayerPrefUtil::ItemIDs run in parallel by index; an item added to one must
  // go to the same place in the other.
  for (size_t i = 0; i < ItemList::ItemIDToItemCost.size(); ++i)
    EXPECT_EQ(ItemList::ItemIDToItemCost[i].first, PlayerPrefUtil::ItemIDs[i]);
}

TEST_F(ItemStoreTest, TheStoreOpensOnLifeWithItsPrice) {
  UI_ItemStore* store = MakeStore();
  ASSERT_NE(store->selectedInfo(), nullptr);
  EXPECT_EQ(store->selectedInfo()->ID, "Life");
  EXPECT_EQ(cost->text, "350");
  store->SetDisplay("Giant");
  EXPECT_EQ(cost->text, "750");
}

TEST_F(ItemStoreTest, ABuyTakesExactlyThePriceAndTooLittleChangesNothing) {
  struct Case {
    const char* item;
    int balance;
    int boughtTimes;  // buys tried
    int itemsAfter;
    int balanceAfter;
  } cases[] = {
      {"Coin", 850, 1, 1, 0},      // the exact price leaves 0
      {"Coin", 849, 1, 0, 849},    // one less changes nothing
      {"Wahine", 650, 3, 3, 50},   // repeated buys, one item and one price each
      {"Wahine", 500, 3, 2, 100},  // the third is refused
  };
  for (const Case& c : cases) {
    // Starts each case with an empty store, so that AddPounamu gives exactly the case's balance
    // and no items are left from the case before.
    PlayerPrefs::UseMemoryBackend();
    PlayerPrefUtil::AddPounamu(c.balance);
    UI_ItemStore* store = MakeStore();
    store->SetDisplay(c.item);
    // At a price of 200, a balance of 650 goes to 450, 250 and 50. A balance of 500 goes to 300
    // and 100, and the third buy is refused because 100 is less than 200.
    for (int i = 0; i < c.boughtTimes; ++i) store->Buy();
    EXPECT_EQ(PlayerPrefUtil::GetItemCount(c.item), c.itemsAfter) << c.item << " " << c.balance;
    EXPECT_EQ(PlayerPrefUtil::GetPounamu(), c.balanceAfter) << c.item << " " << c.balance;
    world.Destroy(store->gameObject());
  }
}

TEST_F(ItemStoreTest, TheCounterFollowsTheBalanceOrTheLevelsEarnings) {
  GameObject* object = world.CreateObject("Counter");
  object->SetActive(false);
  auto* text = object->AddComponent<Text>();
  auto* counter = object->AddComponent<UI_PounamuDisplay>();
  object->SetActive(true);
  PlayerPrefUtil::AddPounamu(120);
  testsupport::Frames(world, 1);
  EXPECT_EQ(text->text, "120");
  // The display is not called here: the next frame alone has to bring the new balance, 120 - 20 =
  // 100, to the text.
  PlayerPrefUtil::RemovePounamu(20);
  testsupport::Frames(world, 1);
  EXPECT_EQ(text->text, "100") << "follows every change without being told";

  // From now on the counter shows what the running level has earned and no longer the stored
  // balance.
  counter->levelEarnedPounamu = true;
  GameObject* level = world.CreateObject("GameControl");
  level->SetActive(false);
  auto* control = level->AddComponent<Vantor::GameControl>();
  control->PounamuEarned = 30;  // left from an earlier level: a new level starts at 0
  // This fixture sets up no audio backend, so the level must not bring in an audio manager.
  control->loadAudioManager = false;
  level->SetActive(true);
  testsupport::Frames(world, 1);
  // A "0" proves two things: the text no longer shows the stored 100, and the 30 set before
  // activation was cleared when the level started.
  EXPECT_EQ(text->text, "0");
  control->PounamuEarned += 5;
  testsupport::Frames(world, 1);
  EXPECT_EQ(text->text, "5");
}

}  // namespace
