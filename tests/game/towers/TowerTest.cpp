// Towers and the build manager on Level01 as authored (the real data folder), driven only through the player
// command layer, stepped in fixed frames with a seeded generator.
#include <gtest/gtest.h>

#include "support/OpenLevelsData.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/OpenLevelTest.hpp"
#include "game/towers/UnitTower.hpp"
#include "support/HeadlessWorld.hpp"

namespace {

using Vantor::BuildManager;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;
using Vantor::UnitTower;

using testsupport::kFrame;
// Level01's tower list: the first tower of each line, then the four others and the barracks (the table's order).
constexpr int kForest = 0, kRock = 1, kPoison = 2, kWind = 3, kSupport = 4, kResource = 5, kMine = 6, kBlock = 7,
              kBarracks = 8;

// Turns the static tower events into text lines a test can compare: name, instanceID and frame,
// such as "Constructing 1 57". Destroyed creeps are only counted, in kills. Every subscription
// hangs on owner, so one call in the destructor drops them all. The handlers hold a raw pointer to
// this object, so it must stay at one address while subscribed.
struct TowerEvents {
  std::vector<std::string> lines;
  engine::Object owner;
  TowerEvents() {
    using V = Vantor::Vantor;
    // Makes one handler per event name. The inner lambda copies the name pointer, which stays
    // valid because the callers below pass string literals.
    auto log = [this](const char* name) {
      return [this, name](UnitTower* t) {
        lines.push_back(std::string(name) + " " + std::to_string(t->instanceID) + " " +
                        std::to_string(engine::Time::frameCount()));
      };
    };
    V::onTowerConstructingE.Subscribe(owner, log("Constructing"));
    V::onTowerConstructedE.Subscribe(owner, log("Constructed"));
    V::onTowerUpgradingE.Subscribe(owner, log("Upgrading"));
    V::onTowerUpgradedE.Subscribe(owner, log("Upgraded"));
    V::onTowerSoldE.Subscribe(owner, log("Sold"));
    V::onCreepDestroyedE.Subscribe(owner, [this](Vantor::UnitCreep*) { ++kills; });
  }
  // The events are static and outlive a test, so a handler left behind would write into a
  // destroyed object.
  ~TowerEvents() { Vantor::Vantor::UnsubscribeAll(owner); }
  int kills = 0;
};

// Starts each test on a freshly loaded Level01 with 150 kura and an event recorder. Commands take
// effect at once, while construction, waves and refunds need frames, so tests alternate Do() with
// Seconds() or Frames().
class TowerTest : public towers_test::OpenLevelTest {
 protected:
  // The recorder subscribes before the level loads, so that tower events raised in the very first
  // frame would be recorded as well.
  void SetUp() override {
    MakeWorld();
    events_ = std::make_unique<TowerEvents>();
    LoadLevel("Level01");  // samples are made in its first frame
    // A failed ASSERT inside LoadLevel returns from LoadLevel only. Without this check SetUp would
    // go on to read the kura of a level that did not load.
    if (HasFatalFailure()) return;
    // The prices below count from a round start, whatever the level gives its player.
    GiveKura(kStartKura - Kura());
  }
  // Enough for three towers at 40 each, with 30 left over.
  static constexpr int kStartKura = 150;
  // The recorder goes first, so its handlers are already unsubscribed while the base class
  // destroys the world and resets the tables.
  void TearDown() override {
    events_.reset();
    OpenLevelTest::TearDown();
  }

  // Rounds to whole frames: at 1/60 s, 0.4 s becomes 24 frames. A plain cast could lose a frame
  // when the float division lands just under a whole number.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Adds to resource 0, the same one Kura() reads. SetUp passes a negative amount when the level
  // hands out more than kStartKura.
  static void GiveKura(int amount) { Vantor::ResourceManager::GainResource(0, amount); }
  // Gives null for an identifier without a tower, for example after a sale. Look a tower up again
  // after an upgrade: the identifier stays, but a pointer need not.
  static UnitTower* Tower(int id) { return PlayerCommands::FindTower(id); }
  /// Builds `towerIndex` on `platform` and waits out its construction; the new tower's instanceID.
  int BuildAndWait(int towerIndex, int platform) {
    EXPECT_EQ(Do(PlayerCommand::BuildAt(towerIndex, platform)), "");
    // Identifiers count up from 1 in build order, so right after a build the tower count equals
    // the new tower's identifier. This holds as long as the test has not sold a tower before.
    int id = BuildManager::GetTowerCount();
    // A forest tower is finished 62 frames after the command, so 120 frames leave a wide margin.
    Seconds(2);
    return id;
  }
  /// Upgrades along `branch`, checks that exactly `price` was charged, and waits out the construction.
  void UpgradeAndWait(int id, int branch, int price) {
    // Kura is read directly before and after the command with no frame between, so rewards for
    // killed creeps cannot blur the price.
    int before = Kura();
    EXPECT_EQ(Do(PlayerCommand::Upgrade(id, branch)), "");
    EXPECT_EQ(Kura(), before - price);
    Seconds(2);
  }

  std::unique_ptr<TowerEvents> events_;
};

TEST_F(TowerTest, Level01OffersTheFirstTowerOfEachLineTheFourOthersAndTheBarracks) {
  std::vector<std::string> names;
  for (const auto& t : BuildManager::GetTowerList()) names.push_back(t->gameObject()->name());
  // The position in this list is the tower index that BuildAt takes, so this order is what the
  // constants from kForest to kBarracks rely on.
  EXPECT_EQ(names, (std::vector<std::string>{"Pa_Forest_1", "Pa_Rock_1", "Pa_Poison_1", "Pa_Wind_1", "Support",
                                             "Resource", "Mine", "Block", "Whare_Toa"}));
  ASSERT_EQ(BuildManager::GetInstance()->buildPlatforms.size(), 8u);
  // There is one sample per listed tower, under the same index, and it stays inactive until a
  // preview shows it.
  ASSERT_EQ(BuildManager::GetInstance()->sampleTowerList.size(), names.size());
  EXPECT_FALSE(BuildManager::GetSampleTower(0)->gameObject()->activeSelf());
}

TEST_F(TowerTest, BuildChargesTheCostAndConstructsOverTheBuildDuration) {
  ASSERT_EQ(Kura(), 150);
  ASSERT_EQ(Do(PlayerCommand::BuildAt(kForest, 0)), "");
  // The price of 40 is taken when the command runs, not when construction ends: 150 - 40 = 110.
  EXPECT_EQ(Kura(), 110);
  UnitTower* tower = Tower(1);
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(tower->IsInConstruction());
  // Half of the 40 paid, the same ratio a sale pays back.
  EXPECT_EQ(tower->GetValue(), std::vector<int>{20});
  // No frame has run since the command, so the "Constructing" line must carry this very frame
  // number.
  int start = engine::Time::frameCount();
  ASSERT_EQ(events_->lines.size(), 1u);
  EXPECT_EQ(events_->lines[0], "Constructing 1 " + std::to_string(start));

  Seconds(0.5f);
  // 30 frames have run, but the timer takes its first step only in the second, so 29 steps give
  // about 0.48. The tolerance covers that late start.
  EXPECT_NEAR(tower->GetBuildProgress(), 0.5f, 0.05f);
  // 36 more frames make 66 in all, past the 62 that construction takes.
  Seconds(0.6f);
  EXPECT_FALSE(tower->IsInConstruction());
  // Progress falls back to 0 when construction ends instead of resting at 1, so it cannot be used
  // to tell that a tower is finished.
  EXPECT_EQ(tower->GetBuildProgress(), 0);
  ASSERT_EQ(events_->lines.size(), 2u);
  // One frame to the construct animation, one more to the first step of the timer; 61 steps of 1/60 s pass 1 s.
  EXPECT_EQ(events_->lines[1], "Constructed 1 " + std::to_string(start + 2 + 60));

  // The next tower gets the next identifier; the platform under the first is taken.
  EXPECT_EQ(Do(PlayerCommand::BuildAt(kRock, 1)), "");
  EXPECT_EQ(Tower(2)->instanceID, 2);
  EXPECT_EQ(Kura(), 70);
  // A platform with a tower on it is reported as NoPlatform, the same status as a tap that hits
  // none.
  EXPECT_EQ(BuildManager::CheckBuildPlatform(0).status, Vantor::_TileStatus::NoPlatform);
}

TEST_F(TowerTest, RefusedBuildsAnswerTheirMessageAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> before;
    PlayerCommand command;
    std::string message;
  };
  // The cases share one world and run in this order. The taken-platform case really builds on
  // platform 2 and spends 40, and the last case leaves 30 kura, below the price of 40, so a case
  // needing money must come before it.
  std::vector<Case> cases = {
      {"no build point", {}, PlayerCommand::BuildAt(kForest, -1), "Select a Build Point First"},
      {"no such platform", {}, PlayerCommand::BuildAt(kForest, 99), "Invalid build position"},
      {"no such tower", {}, PlayerCommand::BuildAt(99, 0), "Invalid build position"},
      {"platform taken", [] { ASSERT_EQ(Do(PlayerCommand::BuildAt(kForest, 2)), ""); },
       PlayerCommand::BuildAt(kRock, 2), "Invalid build position"},
      {"resource tower before the first spawn", {}, PlayerCommand::BuildAt(kResource, 0),
       "Cant Build Tower before spawn start"},
      {"too little kura", [] { Vantor::ResourceManager::SpendResource(std::vector<int>{Kura() - 30}); },
       PlayerCommand::BuildAt(kForest, 0), "More Kura required!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty std::function tests as false, so cases written with {} skip the preparation.
    if (c.before) c.before();
    // Taken after the preparation, so that only the refused command itself is measured.
    int kura = Kura();
    int towers = BuildManager::GetTowerCount();
    EXPECT_EQ(Do(c.command), c.message);
    EXPECT_EQ(Kura(), kura);
    EXPECT_EQ(BuildManager::GetTowerCount(), towers);
    // Platform 0 is never built on here, so it must still be free after every refusal.
    EXPECT_EQ(BuildManager::CheckBuildPlatform(0).status, Vantor::_TileStatus::Available);
  }
}

TEST_F(TowerTest, UpgradesChargeTheNextPriceAndFollowTheChosenBranch) {
  GiveKura(1000);  // 1150
  int id = BuildAndWait(kForest, 0);  // 40
  UnitTower* first = Tower(id);
  EXPECT_EQ(first->ReadyToBeUpgrade(), 1);
  EXPECT_EQ(first->GetCost(0), std::vector<int>{50});

  // Creeps killed meanwhile pay kura: each charge is checked across its own command.
  EXPECT_EQ(Kura(), 1150 - 40);
  // Sent directly and not through UpgradeAndWait, because the next command has to arrive while
  // this upgrade is still under construction.
  EXPECT_EQ(Do(PlayerCommand::Upgrade(id)), "");
  EXPECT_EQ(Kura(), 1150 - 40 - 50);
  EXPECT_EQ(Do(PlayerCommand::Upgrade(id)), PlayerCommands::UnderConstructionMessage());
  EXPECT_EQ(Kura(), 1150 - 40 - 50);
  Seconds(2);
  // Reaching Pa_Forest_2 changes which template the tower comes from, so it is fetched again by
  // its identifier.
  UnitTower* second = Tower(id);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "Pa_Forest_2");
  EXPECT_EQ(second->GetLevel(), 2);
  // The value adds up everything paid so far: 40 for the build and 50 for the upgrade.
  EXPECT_EQ(second->value, std::vector<int>{90});
  // The upgraded tower must keep its platform, or the spot could no longer be freed by a later
  // sale.
  EXPECT_EQ(second->occupiedPlatform.get(), BuildManager::GetInstance()->buildPlatforms[0].get());

  UpgradeAndWait(id, 0, 70);  // to _3
  UnitTower* third = Tower(id);
  // The answer is 3 when both branches are open and 1 when only the first is, as the test with the
  // removed template shows.
  EXPECT_EQ(third->ReadyToBeUpgrade(), 3);
  EXPECT_EQ(third->GetCost(1), std::vector<int>{110});
  UpgradeAndWait(id, 1, 110);  // the second branch, _4B
  UnitTower* chief = Tower(id);
  EXPECT_EQ(chief->gameObject()->name(), "Pa_Forest_4B");
  EXPECT_EQ(chief->GetLevel(), 4);

  // _4B has a second stat level: the same tower moves up a stat.
  UpgradeAndWait(id, 0, 140);
  // A step between stat levels keeps the object itself, so here even the old pointer must still
  // match.
  EXPECT_EQ(Tower(id), chief);
  EXPECT_EQ(chief->currentActiveStat, 1);
  // The sum is 410: the build, three steps to a next tower and one stat step.
  EXPECT_EQ(chief->value, std::vector<int>{40 + 50 + 70 + 110 + 140});
  int kura = Kura();
  EXPECT_EQ(Do(PlayerCommand::Upgrade(id)), "Tower is at maximum level!");
  EXPECT_EQ(Kura(), kura);
  // One build and four upgrades, each with a start and an end, make ten events. The refused
  // commands in between must add none.
  std::vector<std::string> expected = {"Constructing", "Constructed", "Upgrading", "Upgraded", "Upgrading",
                                       "Upgraded",     "Upgrading",   "Upgraded",  "Upgrading", "Upgraded"};
  ASSERT_EQ(events_->lines.size(), expected.size());
  // rfind with position 0 matches only at the start of the line, so this compares the event name
  // and identifier 1 and ignores the frame number that follows.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(events_->lines[i].rfind(expected[i] + " 1 ", 0), 0u);
}

TEST_F(TowerTest, AnUpgradeThatCannotBePaidChangesNothing) {
  int id = BuildAndWait(kForest, 0);
  // Leaves 49 kura, one short of the upgrade price of 50.
  Vantor::ResourceManager::SpendResource(std::vector<int>{Kura() - 49});
  EXPECT_EQ(Do(PlayerCommand::Upgrade(id)), "More Kura required!");
  EXPECT_EQ(Kura(), 49);
  EXPECT_EQ(Tower(id)->gameObject()->name(), "Pa_Forest_1");
  EXPECT_FALSE(Tower(id)->IsInConstruction());
}

TEST_F(TowerTest, AnUpgradeAlongAPathWithoutANextTowerIsRefusedAndChangesNothing) {
  GiveKura(1000);
  int id = BuildAndWait(kForest, 0);
  UpgradeAndWait(id, 0, 50);
  UpgradeAndWait(id, 0, 70);  // _3, at its last stat, with two next towers
  UnitTower* third = Tower(id);
  struct Case {
    const char* what;
    std::function<void()> before;
    int branch;
  };
  // The last case removes a next tower from the live tower for good, so it has to come last. The
  // checks after the loop build on that removal.
  const std::vector<Case> cases = {
      {"a third path", {}, 2},
      {"a negative path", {}, -1},
      {"a next tower whose template is gone", [&] { third->nextLevelTowerList[1].reset(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    int kura = Kura();
    EXPECT_EQ(Do(PlayerCommand::Upgrade(id, c.branch)), UnitTower::NoSuchUpgradeMessage());
    EXPECT_EQ(Kura(), kura);
    // The same pointer as before shows that the refused upgrade did not replace the tower.
    EXPECT_EQ(Tower(id), third);
    EXPECT_FALSE(third->IsInConstruction());
  }
  // With the second template gone only the first branch is reported, where both together gave 3.
  EXPECT_EQ(third->ReadyToBeUpgrade(), 1);
  UpgradeAndWait(id, 0, 100);  // the path that is left still works
  EXPECT_EQ(Tower(id)->gameObject()->name(), "Pa_Forest_4A");
  PlayerPrefUtil::SetLanguage(Languages::Language::Maori);
  EXPECT_NE(UnitTower::NoSuchUpgradeMessage(), "This tower has no such upgrade");
  // TearDown does not set the language back, and other tests compare English texts.
  PlayerPrefUtil::SetLanguage(Languages::Language::English);
}

TEST_F(TowerTest, ALevelNamingAnUnknownTowerLogsItAndLeavesOutOnlyTheOthersItNames) {
  BuildManager* manager = BuildManager::GetInstance();
  // One identifier belongs to a listed tower and one to none. The list is read by Init, so it must
  // be filled before that call.
  manager->unavailableTowerIDList = {BuildManager::GetTowerList()[kRock]->templateID, 4242};
  // The capture has to exist before Init runs, or the error would be logged unseen.
  engine::LogCapture log;
  manager->Init();
  EXPECT_TRUE(log.Contains("4242", engine::LogLevel::Error));
  std::vector<std::string> names;
  for (const auto& t : BuildManager::GetTowerList()) names.push_back(t->gameObject()->name());
  // Only the rock tower is missing. Every tower behind it moves up one index, so after this Init
  // only kForest still fits its constant.
  EXPECT_EQ(names, (std::vector<std::string>{"Pa_Forest_1", "Pa_Poison_1", "Pa_Wind_1", "Support", "Resource", "Mine",
                                             "Block", "Whare_Toa"}));
  EXPECT_EQ(Do(PlayerCommand::BuildAt(0, 0)), "");
}

TEST_F(TowerTest, ATapOnAPlatformFindsItUntilATowerStandsThere) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  Vantor::PlatformTD* platform = BuildManager::GetInstance()->buildPlatforms[2].get();
  // Projecting the platform's own position gives the screen point a player would tap to hit it.
  const engine::Vec3 screen = camera->WorldToScreenPoint(platform->transform().position());
  Vantor::BuildInfo info = BuildManager::CheckBuildPoint(screen, kForest);
  EXPECT_EQ(info.status, Vantor::_TileStatus::Available);
  EXPECT_EQ(info.platform.get(), platform);
  EXPECT_EQ(info.position, platform->transform().position());
  EXPECT_EQ(info.availableTowerIDList.size(), BuildManager::GetTowerList().size());
  // The platform is found, but no tower has index 99, so the answer differs from the NoPlatform of
  // a tap that misses.
  EXPECT_EQ(BuildManager::CheckBuildPoint(screen, 99).status, Vantor::_TileStatus::Unavailable);
  EXPECT_EQ(BuildManager::CheckBuildPoint(screen + engine::Vec3(5000, 5000, 0)).status,
            Vantor::_TileStatus::NoPlatform);
  // Builds straight from the info that the tap check filled in, without going through a player
  // command.
  ASSERT_EQ(BuildManager::_BuildTower(BuildManager::GetTowerList()[kForest].get(), &info), "");
  EXPECT_EQ(BuildManager::CheckBuildPoint(screen).status, Vantor::_TileStatus::NoPlatform) << "its collider is off";
}

TEST_F(TowerTest, APreviewShowsOneSampleOnTheBuildPointAndHidesItsMarker) {
  Vantor::BuildInfo info = BuildManager::CheckBuildPlatform(0);
  // The marker belongs to the platform, not to the sample, so it has to come back when the preview
  // ends.
  engine::GameObject* marker = info.platform->_towerImage.get();
  ASSERT_NE(marker, nullptr);
  BuildManager::ShowSampleTower(kForest, &info);
  UnitTower* forest = BuildManager::GetSampleTower(kForest);
  EXPECT_TRUE(forest->gameObject()->activeSelf());
  EXPECT_EQ(forest->transform().position(), info.position);
  EXPECT_FALSE(marker->activeSelf());
  BuildManager::ShowSampleTower(kForest, &info);  // the same sample again: nothing changes
  EXPECT_TRUE(forest->gameObject()->activeSelf());
  // Changing to another tower needs no clearing in between: the previous sample is hidden by the
  // call itself.
  BuildManager::ShowSampleTower(kRock, &info);
  EXPECT_FALSE(forest->gameObject()->activeSelf());
  EXPECT_TRUE(BuildManager::GetSampleTower(kRock)->gameObject()->activeSelf());
  BuildManager::ClearSampleTower();
  EXPECT_FALSE(BuildManager::GetSampleTower(kRock)->gameObject()->activeSelf());
  // An index of -1 stands for no sample being shown.
  EXPECT_EQ(BuildManager::GetInstance()->currentSampleID, -1);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(Kura(), 150) << "a preview charges nothing";
}

TEST_F(TowerTest, APrePlacedTowerTakesTheNearestPlatformOrLogsThatThereIsNone) {
  const engine::GameObject& forest = *BuildManager::GetTowerList()[kForest]->gameObject();
  Vantor::PlatformTD* platform = BuildManager::GetInstance()->buildPlatforms[1].get();
  const engine::Vec3 spot = platform->transform().position();
  // Placed 0.5 units off the platform's centre, so the exact position check below passes only if
  // the tower is moved onto the platform.
  auto* placed = world_->Instantiate(forest, spot + engine::Vec3(0.4f, 0, -0.3f), engine::Quaternion::identity)
                     ->GetComponent<UnitTower>();
  BuildManager::PreBuildTower(placed);
  EXPECT_EQ(placed->transform().position(), spot);
  EXPECT_EQ(placed->occupiedPlatform.get(), platform);
  // A pre-placed tower takes its identifier from the same count as a built one, and the stray
  // below gets the next.
  EXPECT_EQ(placed->instanceID, 1);
  EXPECT_FALSE(placed->IsInConstruction()) << "nothing is built";
  EXPECT_EQ(BuildManager::CheckBuildPlatform(1).status, Vantor::_TileStatus::NoPlatform);

  // Far from every platform, so no nearest one is found. The tower is still registered, only
  // without a platform.
  auto* stray = world_->Instantiate(forest, {200, 0, 200}, engine::Quaternion::identity)->GetComponent<UnitTower>();
  engine::LogCapture log;
  BuildManager::PreBuildTower(stray);
  EXPECT_TRUE(log.Contains("no platform found for pre-placed tower"));
  EXPECT_EQ(stray->instanceID, 2);
  EXPECT_EQ(stray->occupiedPlatform.get(), nullptr);
  EXPECT_EQ(Kura(), 150) << "nothing is charged";
  EXPECT_EQ(Tower(2), stray) << "it is in play";
}

TEST_F(TowerTest, NoBuildWhileAttackersAreOnTheFieldWhenTheLevelSaysSo) {
  BuildManager::GetInstance()->disableBuildWhenInPlay = true;
  // The flag alone blocks nothing: before the first attacker appears, building is still allowed.
  EXPECT_EQ(BuildManager::CheckBuildPlatform(0).status, Vantor::_TileStatus::Available);
  testsupport::SecondsUntil(*world_, [] { return Vantor::SpawnManager::GetActiveUnitCount() >= 1; });
  // Keeps the checks below from running on an empty field, where the platform would rightly be
  // available.
  ASSERT_GE(Vantor::SpawnManager::GetActiveUnitCount(), 1);
  EXPECT_EQ(BuildManager::CheckBuildPlatform(0).status, Vantor::_TileStatus::NotInBuildPhase);
  int kura = Kura();
  // The command answers with the general refusal. The actual reason can be seen only in the status
  // checked above.
  EXPECT_EQ(Do(PlayerCommand::BuildAt(kForest, 0)), "Invalid build position");
  EXPECT_EQ(Kura(), kura);
  EXPECT_EQ(BuildManager::GetTowerCount(), 0);
}

TEST_F(TowerTest, ADragThatCannotBePaidStartsNothing) {
  // Leaves 39 kura, one short of the forest tower's 40.
  Vantor::ResourceManager::SpendResource(std::vector<int>{Kura() - 39});
  EXPECT_EQ(BuildManager::StartDragNDrop(kForest), "More Kura required!");
  EXPECT_FALSE(BuildManager::GetSampleTower(kForest)->gameObject()->activeSelf());
  // Gives a drag that had started after all two frames in which to show itself.
  Frames(2);
  EXPECT_FALSE(UnitTower::InDragNDrop());
  EXPECT_EQ(Kura(), 39);
}

TEST_F(TowerTest, AnAreaTowerHitsEveryAttackerInRangeOncePerCooldown) {
  // Level01 has no area tower of its own: a rock tower made one, placed beside the path as a designer would.
  auto* pulse = world_->Instantiate(*BuildManager::GetTowerList()[kRock]->gameObject(),
                                    BuildManager::GetInstance()->buildPlatforms[0]->transform().position(),
                                    engine::Quaternion::identity)
                    ->GetComponent<UnitTower>();
  // The type is changed before PreBuildTower puts the tower into play, so it never acts as an
  // ordinary rock tower.
  pulse->type = Vantor::_TowerType::AOE;
  BuildManager::PreBuildTower(pulse);
  const float cooldown = pulse->GetMeleeCoolDown();
  // The cooldown is a divisor further down.
  ASSERT_GT(cooldown, 0);
  std::vector<int> pulseFrames;  // frames at which attackers were hit, once per frame
  std::vector<int> hitsPerPulse;
  engine::Object owner;
  // Hits in the same frame belong to one pulse. For hits in frames 100, 100 and 196, pulseFrames
  // becomes {100, 196} and hitsPerPulse {2, 1}.
  Vantor::Vantor::onUnitDamagedE.Subscribe(owner, [&](Vantor::Unit*) {
    int frame = engine::Time::frameCount();
    if (pulseFrames.empty() || pulseFrames.back() != frame) {
      pulseFrames.push_back(frame);
      hitsPerPulse.push_back(0);
    }
    ++hitsPerPulse.back();
  });
  Seconds(40);
  // The handler refers to local variables, so it is removed before the first ASSERT that could
  // leave the function early.
  Vantor::Vantor::UnsubscribeAll(owner);
  // Three pulses give at least two gaps to measure.
  ASSERT_GE(pulseFrames.size(), 3u);
  // Pulses come a whole number of cooldowns apart: empty pulses still wait their cooldown.
  for (size_t i = 1; i < pulseFrames.size(); ++i) {
    // The gap in units of the cooldown: with a cooldown of 1.6 s, 192 frames are 3.2 s and give 2,
    // which means one pulse in between hit nobody.
    float cooldowns = static_cast<float>(pulseFrames[i] - pulseFrames[i - 1]) * kFrame / cooldown;
    EXPECT_NEAR(cooldowns, std::round(cooldowns), 0.05f) << i;
    // Needed beside the check above: hits one frame apart give about 0.01, which is close to the
    // whole number 0 and would pass there.
    EXPECT_GE(std::round(cooldowns), 1.0f) << i;
  }
  EXPECT_GT(*std::max_element(hitsPerPulse.begin(), hitsPerPulse.end()), 1) << "one pulse hits several attackers";
}

TEST_F(TowerTest, SellingPaysTheRefundRatioWhenTheDeconstructionEnds) {
  GiveKura(1000);
  int id = BuildAndWait(kForest, 0);
  UpgradeAndWait(id, 0, 50);  // value 90
  // The exact sums below count on no creep paying kura during the 0.7 s of the sale.
  int kura = Kura();
  EXPECT_EQ(Do(PlayerCommand::Sell(id)), "");
  EXPECT_EQ(events_->lines.back().rfind("Constructing 1 ", 0), 0u);  // a sale starts as a construction
  Seconds(0.4f);
  EXPECT_EQ(Kura(), kura);  // unBuildDuration 0.5: nothing paid yet
  // Together with the 0.4 s before, 0.7 s have passed, beyond the 0.5 s of deconstruction.
  Seconds(0.3f);
  EXPECT_EQ(Kura(), kura + 45);  // trunc(90 * 0.5)
  EXPECT_EQ(events_->lines.back().rfind("Sold 1 ", 0), 0u);
  EXPECT_EQ(Tower(id), nullptr);
  // The platform is free again once the tower is gone, and a second sale of the same identifier
  // finds no tower.
  EXPECT_EQ(BuildManager::CheckBuildPlatform(0).status, Vantor::_TileStatus::Available);
  EXPECT_EQ(Do(PlayerCommand::Sell(id)), PlayerCommands::NoTowerMessage());
}

TEST_F(TowerTest, TargetPriorityAndScanAngleGoThroughCommands) {
  int id = BuildAndWait(kForest, 0);
  EXPECT_EQ(Do(PlayerCommand::SetTargetPriority(id, 1)), "");
  EXPECT_EQ(Tower(id)->targetPriority, Vantor::Unit::_TargetPriority::Weakest);
  EXPECT_EQ(Do(PlayerCommand::SetTargetPriority(id, 5)), PlayerCommands::BadTargetPriorityMessage());
  // A refused priority must leave the one set before untouched.
  EXPECT_EQ(Tower(id)->targetPriority, Vantor::Unit::_TargetPriority::Weakest);
  EXPECT_EQ(Do(PlayerCommand::SetScanAngle(id, 90)), "");
  EXPECT_FLOAT_EQ(Tower(id)->dirScanAngle, 90);
  EXPECT_EQ(Do(PlayerCommand::SetScanAngle(42, 90)), PlayerCommands::NoTowerMessage());
}

TEST_F(TowerTest, DescriptionsOfTheSampleTowers) {
  struct Case {
    int tower;
    std::string text;
  };
  // The samples are asked directly, so these texts are those of unbuilt towers at their first
  // stat. Towers without anything to tell give an empty string.
  const std::vector<Case> cases = {
      {kForest, "Damage:\t\t 5-7\nCooldown:\t 0.8s\n"},
      {kRock, "Damage:\t\t 8-12 (AOE)\nCooldown:\t 1.6s\n"},
      {kPoison, "Damage:\t\t 3-5\nCooldown:\t 1.2s\n\nDamage target by 6 over 3s"},
      {kWind, "Damage:\t\t 2-4\nCooldown:\t 1.0s\n\nSlows target for 1.3 seconds"},
      {kSupport, ""},
      {kResource, "Regenerate resource overtime"},
      {kMine, "Damage:\t\t 20-30 (AOE)\n"},
      {kBlock, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tower);
    EXPECT_EQ(BuildManager::GetSampleTower(c.tower)->GetDespStats(), c.text);
  }
}

TEST_F(TowerTest, CommandsSurviveAJsonLineExactly) {
  // The coordinates are fractions a float holds exactly, such as -3.25 and 7.5, so comparing with
  // equality is fair. Zero and negative arguments must come back as they were and not be taken for
  // absent ones.
  const std::vector<PlayerCommand> commands = {PlayerCommand::BuildAt(3, 5),         PlayerCommand::Upgrade(2, 1),
                                               PlayerCommand::Sell(4),               PlayerCommand::SetTargetPriority(1, 3),
                                               PlayerCommand::SetScanAngle(1, -45),  PlayerCommand::BuildOnCell(7, 0, 9),
                                               PlayerCommand::BuildOnCell(2, 1, 0),
                                               PlayerCommand::SetRallyPoint(2, engine::Vec3(-3.25f, 0, 7.5f)),
                                               PlayerCommand::SetHeroRallyPoint(12, engine::Vec3(4, 0, -1.5f)),
                                               PlayerCommand::SpawnNextWave(),
                                               PlayerCommand::SetPaused(true),
                                               PlayerCommand::SetFastForward(false)};
  for (const PlayerCommand& command : commands) {
    // Fresh for each command, so a field that is lost on the way cannot be hidden by the previous
    // pass.
    PlayerCommand read;
    int frame = 0;
    ASSERT_TRUE(PlayerCommands::FromJsonLine(PlayerCommands::ToJsonLine(command, 321), read, frame));
    EXPECT_EQ(read, command);
    EXPECT_EQ(frame, 321);
  }
  PlayerCommand read;
  int frame = 0;
  // A line without a cell is a build on the platform's own spot, and such lines are written as they always were.
  ASSERT_TRUE(PlayerCommands::FromJsonLine(R"({"frame":4,"command":"Build","tower":1,"buildPoint":2})", read, frame));
  EXPECT_EQ(read, PlayerCommand::BuildAt(1, 2));
  // Compared as text, because the order of the keys and the unused fields, written as 0 here, are
  // part of the format.
  EXPECT_EQ(PlayerCommands::ToJsonLine(PlayerCommand::BuildAt(1, 2), 4),
            R"({"frame":4,"command":"Build","tower":1,"buildPoint":2,"branch":0,"value":0})");
  // A command without a tower or build point writes -1 for both, since 0 is a real index.
  EXPECT_EQ(PlayerCommands::ToJsonLine(PlayerCommand::SpawnNextWave(), 9),
            R"({"frame":9,"command":"SpawnNextWave","tower":-1,"buildPoint":-1,"branch":0,"value":0})");
  // A tower's rally line is written as it always was; the hero's names the hero by its unit.
  EXPECT_EQ(PlayerCommands::ToJsonLine(PlayerCommand::SetRallyPoint(2, engine::Vec3(1, 0, 2)), 5),
            R"({"frame":5,"command":"SetRallyPoint","tower":2,"buildPoint":-1,"branch":0,"value":0,"x":1.0,"z":2.0})");
  // Both rally commands share one name in the line. The hero's is told apart by its unit field and
  // a tower of -1.
  EXPECT_EQ(PlayerCommands::ToJsonLine(PlayerCommand::SetHeroRallyPoint(12, engine::Vec3(1, 0, 2)), 5),
            R"({"frame":5,"command":"SetRallyPoint","tower":-1,"buildPoint":-1,"branch":0,"value":0,"unit":12,"x":1.0,"z":2.0})");
  // Well-formed JSON with an unknown command is refused just like text that is no JSON at all.
  EXPECT_FALSE(PlayerCommands::FromJsonLine("{\"command\":\"Dance\"}", read, frame));
  EXPECT_FALSE(PlayerCommands::FromJsonLine("not json", read, frame));
}

TEST_F(TowerTest, TheWaveCallStartsTheLevelThenCallsEarlyForTheBonus) {
  Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get();
  ASSERT_NE(spawner, nullptr);
  // -1 means that no wave has started, so the first call moves on to wave 0.
  ASSERT_EQ(spawner->currentWaveID, -1);
  EXPECT_EQ(Do(PlayerCommand::SpawnNextWave()), "") << "start before the automatic start";
  EXPECT_EQ(spawner->currentWaveID, 0);
  Frames(1);
  EXPECT_EQ(Do(PlayerCommand::SpawnNextWave()), PlayerCommands::NoWaveToCallMessage()) << "wave 1 still arriving";
  EXPECT_EQ(spawner->currentWaveID, 0);
  // The next wave can be called only once the current one has finished arriving.
  testsupport::SecondsUntil(*world_, [&] { return !spawner->spawning; });
  const int before = Kura();
  // Read before the call, which moves on to the next wave. The cast drops fractions, so a
  // countdown of 7.9 counts as 7 seconds.
  const int bonus = Vantor::SpawnManager::EarlyWaveMultiplier * static_cast<int>(spawner->spawnCD);
  // With a bonus of 0 the last check would pass even if nothing were paid.
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(Do(PlayerCommand::SpawnNextWave()), "");
  EXPECT_EQ(spawner->currentWaveID, 1);
  EXPECT_EQ(Kura(), before + bonus);
}

TEST_F(TowerTest, PauseAndFastForwardGoThroughCommandsAndKeepEachOther) {
  ASSERT_TRUE(Vantor::GameControl::IsGamePlaying());
  EXPECT_EQ(Do(PlayerCommand::SetPaused(false)), PlayerCommands::NotPausedMessage());
  EXPECT_EQ(Do(PlayerCommand::SetFastForward(true)), "");
  // The speed is taken from the running game instead of a fixed number, so the test holds for any
  // factor above 1.
  const float fast = engine::Time::timeScale();
  EXPECT_GT(fast, 1.0f);
  EXPECT_EQ(Do(PlayerCommand::SetPaused(true)), "");
  EXPECT_TRUE(Vantor::GameControl::IsGamePaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Do(PlayerCommand::SetPaused(true)), PlayerCommands::NotPlayingMessage()) << "already paused";
  // Fast-forward switched off while paused is only noted: time stays stopped until the level resumes.
  EXPECT_EQ(Do(PlayerCommand::SetFastForward(false)), "");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Do(PlayerCommand::SetPaused(false)), "");
  // Shows that the change made during the pause was kept: resuming gives normal speed, not the
  // fast one from before.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Do(PlayerCommand::SetFastForward(true)), "");
  EXPECT_EQ(engine::Time::timeScale(), fast);
  // A level that is over neither pauses nor changes speed.
  Vantor::GameControl::GameOver(false);
  EXPECT_EQ(Do(PlayerCommand::SetPaused(true)), PlayerCommands::NotPlayingMessage());
  EXPECT_EQ(Do(PlayerCommand::SetFastForward(false)), PlayerCommands::NotPlayingMessage());
  EXPECT_TRUE(Vantor::GameControl::IsGameOver());
}

TEST_F(TowerTest, TheNewRefusalsHaveAMaoriText) {
  // Fetched before the language changes, so that the two texts can be compared.
  std::string english = BuildManager::PathClosedMessage();
  PlayerPrefUtil::SetLanguage(Languages::Language::Maori);
  EXPECT_NE(BuildManager::PathClosedMessage(), english);
  EXPECT_NE(PlayerCommands::NoTowerMessage(), "Select a tower first");
  EXPECT_NE(PlayerCommands::NotPlayingMessage(), "The level is not in play");
  EXPECT_NE(PlayerCommands::NotPausedMessage(), "The level is not paused");
  PlayerPrefUtil::SetLanguage(Languages::Language::English);
}

TEST_F(TowerTest, TheBarracksFieldsTwoWarriorsAndAnArcherWhoFightAtTheirRallyPoint) {
  int id = BuildAndWait(kBarracks, 0);
  Barracks* barracks = Tower(id)->_unitController.get();
  ASSERT_NE(barracks, nullptr);
  Frames(1);
  ASSERT_EQ(barracks->_unitCount, 3);
  std::vector<std::string> names;
  // An empty slot becomes "none", so a missing defender shows up as a failed comparison and not as
  // a crash.
  for (const auto& unit : barracks->_units) names.push_back(unit ? unit->unitName : "none");
  EXPECT_EQ(names, (std::vector<std::string>{"Toa with Taiaha", "Toa with Taiaha", "Kaikōpere Archer"}));

  const engine::Vec3 rally = barracks->RallyEndPoint;
  // Moves the rally point by about 0.7 units, a step short enough to be accepted.
  EXPECT_EQ(Do(PlayerCommand::SetRallyPoint(id, rally + engine::Vec3(0.5f, 0, 0.5f))), "");
  Seconds(30);
  EXPECT_GT(events_->kills, 0) << "only the barracks stands: every kill is its defenders'";
}

TEST_F(TowerTest, TowersBuiltThroughCommandsKillAttackersOnLevel01) {
  // Arrows and stones: the first waves' scouts are mist-born, and poison does not harm them.
  const int towers[] = {kForest, kRock, kForest};
  // All three commands run in the same frame and cost 120 of the 150 kura, so no reward from a
  // kill is needed.
  for (int platform = 0; platform < 3; ++platform)
    ASSERT_EQ(Do(PlayerCommand::BuildAt(towers[platform], platform)), "");
  Seconds(40);
  EXPECT_GT(events_->kills, 5);
}

// A tower table whose tower names a missing template for its upgrade: a load error naming the template, no crash.
TEST(TowerDataTest, AnUpgradeNamingAMissingTemplateIsALoadErrorThatNamesIt) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "vantor-tower-data-test";
  // Clears what an aborted earlier run may have left in the folder.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "DB_Vantor/Towers");
  // The temporary stream closes at the end of the statement, so each file is complete on disk
  // before InitDB reads it.
  auto write = [&root](const char* file, const char* text) { std::ofstream(root / file) << text; };
  write("DB_Vantor/TowerDB.json",
        R"({"name": "TowerDB", "components": [{"type": "TowerDB", "towerList": [{"template": "DB_Vantor/Towers/Pa"}]}]})");
  // Names Pa_Gone as the upgrade, a template that is never written to the folder.
  write("DB_Vantor/Towers/Pa.json",
        R"({"name": "Pa", "components": [{"type": "UnitTower", "nextLevelTowerList": [{"template": "DB_Vantor/Towers/Pa_Gone"}]}]})");
  std::filesystem::path previous = engine::DataFolder::Root();
  // This test has no fixture, so it switches the folder itself. Cached resources and tables are
  // dropped after the switch, so that InitDB has to read the files written above.
  engine::DataFolder::SetRoot(root);
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  {
    engine::LogCapture log;
    Vantor::Vantor::InitDB();
    EXPECT_TRUE(log.Contains("DB_Vantor/Towers/Pa_Gone", engine::LogLevel::Error));
    // The tower's own template exists, yet it is not listed: the missing upgrade counts as an
    // error of the whole entry.
    EXPECT_TRUE(Vantor::Vantor::GetTowerDBList().empty());
  }
  // Drops everything read from the temporary folder before the old root returns, so later tests
  // load the real data again.
  Vantor::Vantor::ResetDB();
  engine::Resources::Clear();
  engine::DataFolder::SetRoot(previous);
  std::filesystem::remove_all(root);
}

}  // namespace
