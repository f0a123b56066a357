/*
 * Drives the resource counters through ResourceManager's static calls and checks both the stored
 * amounts and the change lists sent out by the resource event. Before each test the fixture
 * empties the static lists that outlive a level and puts a listener in a fresh world; most tests
 * then start a manager with StartLevel. The test that spans levels calls NextScene, which swaps
 * the world but leaves the static lists alone, so that carried amounts can be seen. The last test
 * is apart from this: it steps a pump component and compares its height with a sine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/RscTowerPump.hpp"
#include "game/core/Vantor.hpp"

using namespace engine;
using Vantor::ResourceManager;
using Hub = Vantor::Vantor;

namespace {

constexpr float kFrame = 1.0f / 60;

// Writes down each OnResource it hears, with the game time it came at.
class ResourceListener : public Component {
  ENGINE_COMPONENT(ResourceListener)
  std::vector<std::vector<int>> changes;
  // Entry i belongs to changes[i], since one handler pushes to both.
  std::vector<float> times;
  // The handler captures this, so the subscription must end in OnDisable before the listener can
  // go away.
  void OnEnable() override {
    Hub::onResourceE.Subscribe(*this, [this](const std::vector<int>& change) {
      changes.push_back(change);
      times.push_back(Time::time());
    });
  }
  void OnDisable() override { Hub::onResourceE.Unsubscribe(*this); }
};

// The fixture's resource table holds Kura 100 and Mana 5.
struct ResourceManagerTest : ::testing::Test {
  std::unique_ptr<World> world = std::make_unique<World>(PlatformServices());
  // Owned by the world: it dangles once the world is reset, until NextScene points it at a new
  // listener.
  ResourceListener* heard = nullptr;

  void SetUp() override {
    Resources::Clear();
    DataFolder::SetRoot(std::string(VANTOR_TEST_DATA_DIR) + "/spine");
    // These lists are static and survive the world, so a win in one test would otherwise be
    // carried into the next.
    ResourceManager::lastLevelValueList.clear();
    ResourceManager::initialValueList.clear();
    heard = world->CreateObject("Listener")->AddComponent<ResourceListener>();
  }
  void TearDown() override { Resources::Clear(); }

  // A manager set up as a level's data would, then started as the level controller does.
  ResourceManager* StartLevel(std::vector<int> starting = {}, bool carry = false, std::vector<float> regen = {}) {
    GameObject* object = world->CreateObject("ResourceManager");
    // The object stays inactive while its fields are filled, so that activation finds the level's
    // data already in place.
    object->SetActive(false);
    auto* manager = object->AddComponent<ResourceManager>();
    manager->startingValueList = std::move(starting);
    manager->carryFromLastScene = carry;
    // An empty rate list means no regeneration. This must be read before the next line moves the
    // list away.
    manager->enableRscGen = !regen.empty();
    manager->rscGenRateList = std::move(regen);
    object->SetActive(true);
    manager->Init();
    return manager;
  }
  // The next level: a new world, as a scene load gives.
  void NextScene() {
    // Assigning alone would build the second world while the first still lives, hence the reset
    // before it.
    world.reset();  // one world at a time
    world = std::make_unique<World>(PlatformServices());
    heard = world->CreateObject("Listener")->AddComponent<ResourceListener>();
  }
  // Amounts in table order, Kura at index 0 and Mana at 1; empty when there is no manager.
  static std::vector<int> Values() {
    std::vector<int> values;
    for (const Vantor::Rsc& rsc : ResourceManager::GetResourceList()) values.push_back(rsc.value);
    return values;
  }
};

TEST_F(ResourceManagerTest, InitClonesTheTableAndAppliesStartingAmounts) {
  StartLevel({300});
  EXPECT_EQ(ResourceManager::GetResourceCount(), 2);
  EXPECT_EQ(Values(), (std::vector<int>{300, 5}));  // Mana is beyond the list: the table's value
  EXPECT_EQ(ResourceManager::GetResourceList()[0].name, "Kura");
  // The initial values are those after the starting amounts are applied, so 300 and not the
  // table's 100.
  EXPECT_EQ(ResourceManager::initialValueList, (std::vector<int>{300, 5}));
}

TEST_F(ResourceManagerTest, SpendingNeverGoesBelowZero) {
  StartLevel({100, 5});
  std::vector<int> cost{30, 10};
  ResourceManager::SpendResource(cost);
  EXPECT_EQ(Values(), (std::vector<int>{70, 0}));
  // The caller's list comes back negated and with the full cost: Mana drops by only 5, from 5 to
  // 0, yet -10 is reported here and in the event.
  EXPECT_EQ(cost, (std::vector<int>{-30, -10}));
  ASSERT_EQ(heard->changes.size(), 1u);
  EXPECT_EQ(heard->changes[0], (std::vector<int>{-30, -10}));
}

TEST_F(ResourceManagerTest, SufficiencyTest) {
  StartLevel({100, 5});
  struct Case {
    std::vector<int> cost;
    int expected;
  };
  // The answer is -1 when all is covered, else the index of the first resource that falls short,
  // or -99 for a list of the wrong length. {100, 6} covers Kura but needs 6 of 5 Mana, so 1; {101,
  // 9} lacks both, so 0.
  const Case cases[] = {
      {{100, 6}, 1}, {{100, 5}, -1}, {{0, 0}, -1}, {{101, 9}, 0}, {{100}, -99}, {{1, 2, 3}, -99}};
  for (const Case& c : cases) EXPECT_EQ(ResourceManager::HasSufficientResource(c.cost), c.expected);
  LogCapture log;
  ResourceManager::HasSufficientResource({100});
  // The message gives the number of resources held, 2, then the length of the list passed in, 1.
  EXPECT_TRUE(log.Contains("error, resource number doesnt match!    2     1", LogLevel::Debug));
}

TEST_F(ResourceManagerTest, GainsWithMultipliersTruncateTowardsZero) {
  struct Case {
    const char* what;
    std::vector<int> gain;
    std::vector<float> mul;
    bool useMul;
    std::vector<int> paid;
  };
  // An amount is paid as gain * (1 + multiplier) with the fraction cut off. 17.5 tells this from
  // rounding, which could give 18, and -7 * 1.5 = -10.5 tells it from flooring, which would give
  // -11.
  const Case cases[] = {
      {"no multiplier", {10, 3}, {}, true, {10, 3}},
      {"a quarter more truncates 12.5", {10, 0}, {0.25f, 0}, true, {12, 0}},
      {"three quarters more truncates 17.5", {10, 0}, {0.75f, 0}, true, {17, 0}},
      {"multipliers off", {10, 4}, {0.75f, 1}, false, {10, 4}},
      {"a short multiplier list counts as zeros", {10, 4}, {0.5f}, true, {15, 4}},
      {"negative amounts truncate towards zero", {-7, 0}, {0.5f, 0}, true, {-10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager for each case puts the amounts back to 100 and 5. The listener is not renewed,
    // so its records pile up and only the latest is compared.
    StartLevel({100, 5});
    std::vector<int> gain = c.gain;
    ResourceManager::GainResource(gain, c.mul, c.useMul);
    EXPECT_EQ(gain, c.paid);
    EXPECT_EQ(Values(), (std::vector<int>{100 + c.paid[0], 5 + c.paid[1]}));
    EXPECT_EQ(heard->changes.back(), c.paid);
  }
}

TEST_F(ResourceManagerTest, AmountsStopAtTheEndsOfTheCounter) {
  constexpr int kTop = std::numeric_limits<int>::max();
  StartLevel({100, 5});
  std::vector<int> huge{2000000000, 0};
  ResourceManager::GainResource(huge, {1.0f, 0}, true);  // doubled, beyond the counter
  // 2000000000 * 2 is 4000000000, above the int maximum of 2147483647. The payment is capped
  // first, and adding it to the 100 already held is capped again.
  EXPECT_EQ(huge, (std::vector<int>{kTop, 0}));
  EXPECT_EQ(Values(), (std::vector<int>{kTop, 5}));
  ResourceManager::GainResource(0, 10);
  EXPECT_EQ(Values()[0], kTop);
  std::vector<int> notANumber{10, 0};
  // Converting NaN to int is undefined in C++, so it has to be caught before the cast; the payment
  // becomes 0 and overwrites the caller's 10.
  ResourceManager::GainResource(notANumber, {std::numeric_limits<float>::quiet_NaN(), 0}, true);
  EXPECT_EQ(notANumber, (std::vector<int>{0, 0}));
}

TEST_F(ResourceManagerTest, ListsOfTheWrongLengthChangeNothing) {
  StartLevel({100, 5});
  // A list that is too long is refused whole: its first two entries are not applied either.
  ResourceManager::GainResource({1, 2, 3});
  ResourceManager::SpendResource({1});
  ResourceManager::GainResource(std::vector<int>{});
  EXPECT_EQ(Values(), (std::vector<int>{100, 5}));
  EXPECT_TRUE(heard->changes.empty());
}

TEST_F(ResourceManagerTest, GainOfOneType) {
  StartLevel({100, 5});
  ResourceManager::GainResource(1, 4);
  EXPECT_EQ(Values(), (std::vector<int>{100, 9}));
  // A gain of one type is still announced as a full-length list, with 0 for the other resource.
  EXPECT_EQ(heard->changes.back(), (std::vector<int>{0, 4}));
  LogCapture log;
  // Valid indices are 0 and 1, so 2 and -1 lie just outside on either side. Each logs a warning
  // and raises no event.
  ResourceManager::GainResource(2, 4);
  ResourceManager::GainResource(-1, 4);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(heard->changes.size(), 1u);
}

TEST_F(ResourceManagerTest, RegenerationKeepsTheFraction) {
  StartLevel({0, 0}, false, {0.4f, 0});
  world->Run(static_cast<int>(8.5f / kFrame), kFrame);
  ASSERT_EQ(heard->times.size(), 3u);
  // Each second adds 0.4 and a whole unit is paid out once reached: 1.2 at 3 s pays 1 and keeps
  // 0.2, 1.0 at 5 s pays 1, 1.2 at 8 s pays 1. Dropping the remainder would move the second
  // payment to 6 s.
  const float expected[] = {3, 5, 8};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(heard->times[i], expected[i], 2 * kFrame);
    EXPECT_EQ(heard->changes[i], (std::vector<int>{1, 0}));
  }
  EXPECT_EQ(Values(), (std::vector<int>{3, 0}));
}

TEST_F(ResourceManagerTest, RegenerationStandsStillWhilePaused) {
  StartLevel({0, 0}, false, {1, 2});
  Time::SetTimeScale(0);
  // 300 frames are five seconds of unscaled time, but game time does not move at scale 0.
  world->Run(300, kFrame);
  EXPECT_TRUE(heard->changes.empty());
  Time::SetTimeScale(1);
  // 65 frames are about 1.08 s, enough for one payment at each rate and too short for a second.
  world->Run(65, kFrame);
  EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
}

TEST_F(ResourceManagerTest, AmountsCarryFromAWonLevelAndRestartsBeginAgain) {
  StartLevel({200, 5});
  ResourceManager::GainResource(0, 50);
  ResourceManager::OnGameOver(true);  // level A won with 250
  EXPECT_EQ(ResourceManager::lastLevelValueList, (std::vector<int>{250, 5}));

  NextScene();
  StartLevel({10, 10}, true);  // level B carries: its own starting amounts are not used
  EXPECT_EQ(Values(), (std::vector<int>{250, 5}));
  ResourceManager::SpendResource({100, 0});
  // Level B began with 250 and has 150 left; the restart must bring back the 250.
  ResourceManager::OnRestartLevel();

  NextScene();
  StartLevel({10, 10}, true);
  EXPECT_EQ(Values(), (std::vector<int>{250, 5}));
  ResourceManager::SpendResource({50, 0});
  ResourceManager::OnGameOver(false);  // a loss remembers nothing
  EXPECT_EQ(ResourceManager::lastLevelValueList, (std::vector<int>{250, 5}));
}

TEST_F(ResourceManagerTest, CarryingInTheFirstLevelKeepsTheTablesValues) {
  // The fixture emptied lastLevelValueList, so there is nothing to carry, and the level's own {1,
  // 1} is still ignored.
  StartLevel({1, 1}, true);
  EXPECT_EQ(Values(), (std::vector<int>{100, 5}));
}

TEST_F(ResourceManagerTest, WithoutAManagerNothingHappens) {
  EXPECT_EQ(ResourceManager::GetResourceCount(), 0);
  EXPECT_TRUE(ResourceManager::GetResourceList().empty());
  ResourceManager::GainResource(0, 5);
  ResourceManager::SpendResource({1});
  // Even a win must not store a list here, as there are no amounts to remember.
  ResourceManager::OnGameOver(true);
  EXPECT_TRUE(heard->changes.empty());
  EXPECT_TRUE(ResourceManager::lastLevelValueList.empty());
}

TEST_F(ResourceManagerTest, PumpBobsBelowItsRestPosition) {
  GameObject* tower = world->CreateObject("Tower");
  GameObject* pump = world->CreateObject("Pump");
  pump->SetParent(tower);
  pump->transform().SetLocalPosition({0, 2, 0});
  auto* bob = pump->AddComponent<Vantor::RscTowerPump>();
  bob->speed = 5;
  bob->mag = 0.5f;
  // The bounds start at the opposite ends so that the samples replace them. With rest height 2 and
  // mag 0.5 the pump moves between 1.5 and 2, and 120 frames sweep 10 radians, passing the lowest
  // point several times.
  float lowest = 2, highest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    world->Step(kFrame);
    float y = pump->transform().localPosition().y;
    float expected = 2 - 0.5f * std::fabs(std::sin(Time::time() * 5));
    EXPECT_NEAR(y, expected, 1e-5);
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_LE(highest, 2.0f);
  EXPECT_LT(lowest, 1.6f);
}

}  // namespace
