/*
 * Checks the perk rules through PerkManager's static functions: buying, refusals, prerequisites,
 * stored purchases and the bonuses that towers and effects read back. A purchase answers with an
 * empty string on success and a readable reason on refusal, so the tests compare strings. Levels
 * come from MakeAbilityLevel or from NextLevel, which replaces the managers of the level before.
 * Buying also draws on ResourceManager and the PlayerPrefs store, so switches and stored values
 * must be in place before the manager's Init.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AbilityTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"

namespace abilities_test {
namespace {

using Vantor::PerkManager;
namespace Prefs = engine::PlayerPrefs;

class PerkManagerTest : public AbilityTestWorld {
 protected:
  // Another level after the one in play (if any) has ended: resources and a perk manager with these switches.
  PerkManager* NextLevel(bool save, bool load) {
    // Both managers are reached through a static instance, so the old ones must be gone before new
    // ones are made. Destruction takes effect at the end of a frame, hence the frame below.
    if (PerkManager* old = PerkManager::instance.get()) world.Destroy(old->gameObject());
    if (Vantor::ResourceManager* old = Vantor::ResourceManager::instance.get()) world.Destroy(old->gameObject());
    Frames(1);
    Vantor::Vantor::InitDB();  // once per process, as the level controller does
    world.CreateObject("ResourceManager")->AddComponent<Vantor::ResourceManager>()->Init();
    auto* perks = world.CreateObject("PerkManager")->AddComponent<PerkManager>();
    perks->unavailableIDList = {7, 8};  // the two that name missing items have a test of their own
    // Set before Init, which loads the stored perks: callers read purchasedIDList as soon as this
    // function returns, with no frame in between.
    perks->enableSave = save;
    perks->enableLoad = load;
    perks->Init();
    return perks;
  }
};

// Amounts in resource-list order. The ability level starts with {100, 50, 10}: perk 1 costs {10,
// 0, 0} and leaves {90, 50, 10}.
std::vector<int> Amounts() {
  std::vector<int> values;
  for (const Vantor::Rsc& rsc : Vantor::ResourceManager::GetResourceList()) values.push_back(rsc.value);
  return values;
}

TEST_F(PerkManagerTest, WithoutAManagerOrAPerkEveryQueryAnswersZero) {
  // No level exists yet, so the queries have to cope without a PerkManager: sums give 0, the gain
  // list is empty and a slow comes back as passed in.
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 0);
  EXPECT_FLOAT_EQ(PerkManager::GetAbilityCost(1), 0);
  EXPECT_TRUE(PerkManager::GetRscGain().empty());
  EXPECT_FLOAT_EQ(PerkManager::ModifySlowWithPerkBonus(Vantor::Slow(0.5f, 2), 7).slowMultiplier, 0.5f);
  EXPECT_EQ(PerkManager::PurchasePerk(1), "PerkID doesnt correspond to any perk in the list");
  MakeAbilityLevel();
  ASSERT_EQ(PerkManager::PurchasePerk(1, false), "");
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(8), 0);  // another template
  // With a manager the list has one entry per resource, so no gain reads as three zeros and not as
  // an empty list.
  EXPECT_EQ(PerkManager::GetRscGain(), (std::vector<float>{0, 0, 0}));
}

TEST_F(PerkManagerTest, TwoTowerPerksForOneTemplateAddUp) {
  MakeAbilityLevel();
  // Perk 2 requires perk 1, so the order matters. The bonuses add, 50 + 30 = 80, and the two
  // purchases give one perk point each.
  ASSERT_EQ(PerkManager::PurchasePerk(1), "");  // HP 50
  ASSERT_EQ(PerkManager::PurchasePerk(2), "");  // HP 30
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 80);
  EXPECT_EQ(PerkManager::GetPerkPoint(), 2);
  Vantor::UnitTower* tower = TowerAt({0, 0, 0});
  EXPECT_FLOAT_EQ(tower->GetFullHP(), 180);
}

TEST_F(PerkManagerTest, BuyingPaysThePriceOnceAndARefusalChangesNothing) {
  MakeAbilityLevel();
  ASSERT_EQ(PerkManager::PurchasePerk(1), "");
  EXPECT_EQ(Amounts(), (std::vector<int>{90, 50, 10}));
  EXPECT_EQ(PerkManager::PurchasePerk(1), "Purchased");
  EXPECT_EQ(Amounts(), (std::vector<int>{90, 50, 10}));
  EXPECT_EQ(PerkManager::GetPerk(1)->cost, (std::vector<int>{10, 0, 0}));  // the price list is not spent

  // Leaves 90 - 85 = 5 of the first resource. Perk 2 has its prerequisite by now, so the refusal
  // comes from the price.
  Vantor::ResourceManager::SpendResource(std::vector<int>{85, 0, 0});
  EXPECT_EQ(PerkManager::PurchasePerk(2), "More Kura required!");
  EXPECT_EQ(Amounts(), (std::vector<int>{5, 50, 10}));
  EXPECT_FALSE(PerkManager::IsPerkPurchased(2));
  EXPECT_EQ(PerkManager::GetPerkPoint(), 1);
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 50);
}

TEST_F(PerkManagerTest, AShortCostListChargesNothingOfTheMissingResource) {
  MakeAbilityLevel();
  // Both lists have one entry per resource, with 0 where nothing is charged or given. Paying
  // subtracts entry by entry: 100 - 5, 50 - 5, 10 - 0.
  EXPECT_EQ(PerkManager::GetPerk(3)->cost, (std::vector<int>{5, 5, 0}));
  EXPECT_EQ(PerkManager::GetPerk(3)->valueRscList, (std::vector<float>{0, 0, 0}));
  ASSERT_EQ(PerkManager::PurchasePerk(3), "");
  EXPECT_EQ(Amounts(), (std::vector<int>{95, 45, 10}));
}

TEST_F(PerkManagerTest, PrerequisitesNameThePerksStillToBuyAndLeaveWhenBought) {
  MakeAbilityLevel();
  // An empty string means available. Otherwise the unmet prerequisites are listed by name: perk 9
  // needs perk 1 (Tough) and perk 5 (Drill).
  EXPECT_EQ(PerkManager::IsPerkAvailable(2), "Require: Tough");
  EXPECT_EQ(PerkManager::IsPerkAvailable(9), "Require: Tough, Drill");
  EXPECT_EQ(PerkManager::IsPerkAvailable(77), "PerkID doesnt correspond to any perk in the list   77");
  ASSERT_EQ(PerkManager::PurchasePerk(1), "");
  EXPECT_EQ(PerkManager::IsPerkAvailable(2), "");
  EXPECT_EQ(PerkManager::IsPerkAvailable(9), "Require: Drill");
  // Perk 5 is repeatable, and IsPerkPurchased is false for it even after three purchases, yet
  // buying it once has to satisfy perk 9.
  ASSERT_EQ(PerkManager::PurchasePerk(5), "");
  EXPECT_EQ(PerkManager::IsPerkAvailable(9), "");
}

TEST_F(PerkManagerTest, AMinimumWaveHoldsAPerkBackUntilThatWave) {
  MakeAbilityLevel();
  auto* spawner = world.CreateObject("SpawnManager")->AddComponent<Vantor::SpawnManager>();
  spawner->SetEnabled(false);  // only its wave number is read
  // Wave IDs count from 0 while the message counts from 1: wave 3 is ID 2, so -1, 0 and 1 are all
  // too early.
  for (int waveID : {-1, 0, 1}) {
    spawner->currentWaveID = waveID;
    EXPECT_EQ(PerkManager::IsPerkAvailable(6), "Unlocked at Wave 3") << waveID;
  }
  spawner->currentWaveID = 2;
  EXPECT_EQ(PerkManager::IsPerkAvailable(6), "");
  // GetPerk gives access to the manager's own perk, so the change shows in the next query. The
  // wave condition is still met, which leaves the level as the reason.
  PerkManager::GetPerk(6)->minLevel = 4;
  EXPECT_EQ(PerkManager::IsPerkAvailable(6), "Unlocked at level 4");
}

TEST_F(PerkManagerTest, TowerPriceReductionsLowerBuildAndUpgradeMultipliers) {
  MakeAbilityLevel();
  Vantor::UnitTower* tower = TowerAt({0, 0, 0});
  EXPECT_FLOAT_EQ(tower->GetBuildCostMultiplier(), 1);
  // The tower stands before the purchase, so its multipliers must follow the perks bought later.
  // Perk 10 takes 0.1 off the first and 0.25 off the second.
  ASSERT_EQ(PerkManager::PurchasePerk(10, false), "");
  EXPECT_FLOAT_EQ(tower->GetBuildCostMultiplier(), 0.9f);
  EXPECT_FLOAT_EQ(tower->GetUpgradeCostMultiplier(), 0.75f);
}

TEST_F(PerkManagerTest, ARepeatablePerkAddsUpIsStoredOnceAndAppliesOnceAfterARestart) {
  // The process ID keeps test processes running side by side out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantor-perk-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(Prefs::OpenDefault(folder));
  MakeAbilityLevel({}, [](PerkManager& p) { p.enableSave = p.enableLoad = true; });
  // Three purchases at 10 HP each give 30. The store then counts two perks, 5 and 3, not four
  // purchases.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PerkManager::PurchasePerk(5), "");
  ASSERT_EQ(PerkManager::PurchasePerk(3), "");
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 30);
  EXPECT_FALSE(PerkManager::IsPerkPurchased(5));
  EXPECT_EQ(PerkManager::GetPerk(5)->purchasedCount, 3);
  EXPECT_EQ(Prefs::GetInt(PlayerPrefUtil::kPerkCountKey), 2);

  // The program ends and starts again: the store is read back from its file into a new level.
  Prefs::UseMemoryBackend();
  ASSERT_TRUE(Prefs::OpenDefault(folder));
  // Loading applies a stored ID once, so perk 5 gives 10 HP instead of 30, and two perks give two
  // points.
  PerkManager* perks = NextLevel(false, true);
  EXPECT_EQ(perks->purchasedIDList, (std::vector<int>{5, 3}));
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 10);
  EXPECT_FLOAT_EQ(PerkManager::GetAbilityCost(1), 0.2f);
  EXPECT_EQ(PerkManager::GetPerkPoint(), 2);
  Prefs::UseMemoryBackend();
  std::filesystem::remove_all(folder);
}

TEST_F(PerkManagerTest, TheSaveAndLoadSwitchesDecideWhatTheStoreSeesAndGives) {
  struct Case {
    bool save, load;
    int storedCount;     // after buying perk 1 with perk 4 stored before
    bool appliesStored;  // perk 4 bought again at start-up
  };
  // The stored count starts at 1. With both switches on, perk 4 is loaded and perk 1 joins it,
  // giving 2. With saving alone, perk 4 was not loaded, so the list written holds just perk 1 and
  // the count is 1 again. With saving off, the purchase is not written and the old 1 remains.
  for (const Case c : {Case{true, true, 2, true}, Case{true, false, 1, false}, Case{false, true, 1, true},
                       Case{false, false, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.save) + std::to_string(c.load));
    Prefs::UseMemoryBackend();
    Prefs::SetInt(PlayerPrefUtil::kPerkCountKey, 1);
    Prefs::SetInt(std::string(PlayerPrefUtil::kPerkIdKeyPrefix) + "0", 4);
    NextLevel(c.save, c.load);
    EXPECT_EQ(PerkManager::IsPerkPurchased(4), c.appliesStored);
    ASSERT_EQ(PerkManager::PurchasePerk(1), "");
    EXPECT_EQ(Prefs::GetInt(PlayerPrefUtil::kPerkCountKey), c.storedCount);
  }
}

TEST_F(PerkManagerTest, DamagedStoredPerksAreIgnoredWithAWarningAndNothingElseIsLost) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<int> loaded;
  };
  const std::string entry = std::string(PlayerPrefUtil::kPerkIdKeyPrefix);
  const std::string count(PlayerPrefUtil::kPerkCountKey);
  // A count that is text or negative loads nothing; a huge one still yields both entries, so the
  // entries present decide where reading ends. A bad or repeated entry costs that entry alone, and
  // its neighbour still loads.
  const std::vector<Case> cases = {
      {"count is text", [&] { Prefs::SetString(count, "many"); }, {}},
      {"count is negative", [&] { Prefs::SetInt(count, -3); }, {}},
      {"count is huge", [&] { Prefs::SetInt(count, 2000000000); }, {1, 3}},
      {"entry is text", [&] { Prefs::SetString(entry + "0", "x"); }, {3}},
      {"entry is a real", [&] { Prefs::SetFloat(entry + "1", 3.5f); }, {1}},
      {"entry is negative", [&] { Prefs::SetInt(entry + "0", -9); }, {3}},
      {"entry repeats", [&] { Prefs::SetInt(entry + "1", 1); }, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::UseMemoryBackend();
    PlayerPrefUtil::AddPounamu(350);
    Prefs::SetInt(count, 2);
    Prefs::SetInt(entry + "0", 1);
    Prefs::SetInt(entry + "1", 3);
    // Runs after the valid values are written, so that it overwrites one of them. The currency
    // amount shares the store and must come through unchanged.
    c.damage();
    engine::LogCapture log;
    PerkManager* perks = NextLevel(false, true);
    EXPECT_EQ(perks->purchasedIDList, c.loaded);
    EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 350);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(PerkManagerTest, APerkNamingAMissingTowerOrAbilityIsALoadErrorNamingTheFile) {
  engine::LogCapture log;
  // Clearing the list lets in perks 7 and 8, which NextLevel leaves out. The log capture has to
  // exist first, because the errors appear while the level is built.
  MakeAbilityLevel({}, [](PerkManager& p) { p.unavailableIDList.clear(); });
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("DB_Vantor/PerkDB: perk 7 (\"Broken\") names tower template 99"));
  EXPECT_TRUE(log.Contains("DB_Vantor/PerkDB: perk 8 (\"Lost\") names ability 42"));
  // The rest of the perk still works.
  EXPECT_EQ(PerkManager::GetPerk(7)->itemIDList, (std::vector<int>{7}));
  ASSERT_EQ(PerkManager::PurchasePerk(1, false), "");
  EXPECT_FLOAT_EQ(PerkManager::GetTowerHP(7), 50);
}

TEST_F(PerkManagerTest, RecordAdjustersApplyTheTowerOrAbilityBonuses) {
  MakeAbilityLevel();
  Vantor::PerkTowerModifier& global = PerkManager::instance.get()->globalTowerModifier;
  global.stats.slow = Vantor::Slow(0.5f, 1);
  global.stats.dot = Vantor::Dot(0.5f, 0, 1);
  global.stats.stun = Vantor::Stun(0.5f, 1);
  // The last argument picks the bonus group: 0 for towers, 2 for abilities. The multiplier becomes
  // 0.8 * 0.5 = 0.4 and the duration 2 * (1 + 1) = 4.
  Vantor::Slow slow = PerkManager::ModifySlowWithPerkBonus(Vantor::Slow(0.8f, 2), 7, 0);
  EXPECT_FLOAT_EQ(slow.slowMultiplier, 0.4f);
  EXPECT_FLOAT_EQ(slow.duration, 4);
  // Dot takes duration, interval and value: 2 * (1 + 0.5) = 3, 0.5 * (1 + 0) = 0.5 and 3 * (1 + 1)
  // = 6.
  Vantor::Dot dot = PerkManager::ModifyDotWithPerkBonus(Vantor::Dot(2, 0.5f, 3), 7, 0);
  EXPECT_FLOAT_EQ(dot.duration, 3);
  EXPECT_FLOAT_EQ(dot.interval, 0.5f);
  EXPECT_FLOAT_EQ(dot.value, 6);
  Vantor::Stun stun = PerkManager::ModifyStunWithPerkBonus(Vantor::Stun(0.2f, 2), 7, 0);
  EXPECT_FLOAT_EQ(stun.chance, 0.3f);
  EXPECT_FLOAT_EQ(stun.duration, 4);
  // Abilities have no stun bonus; another type changes nothing.
  EXPECT_FLOAT_EQ(PerkManager::ModifyStunWithPerkBonus(Vantor::Stun(0.2f, 2), 7, 2).duration, 2);
  EXPECT_FLOAT_EQ(PerkManager::ModifySlowWithPerkBonus(Vantor::Slow(0.8f, 2), 7, 1).slowMultiplier, 0.8f);
}

}  // namespace
}  // namespace abilities_test
