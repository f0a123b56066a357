// The two challenges of a level: what each kind asks, from the hub events of a level as it is played, and that a
// win stores the bonus stars of those that held while a loss stores none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/LevelChallenges.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/towers/UnitTower.hpp"

namespace {

using Kind = LevelChallenges::Kind;
using Hub = Vantor::Vantor;

// Raises the hub's events by hand, as a level would, and asks a LevelChallenges component which
// conditions still hold. SetUp creates the component first, because it can judge only by the
// events it has heard. Build and Upgrade pass a new tower through the hub, and Holds then combines
// what was heard with the life left. OnGameOver is the path that turns the verdicts on challengeA
// and challengeB into stored stars. The hub's events are static and outlive the world, so TearDown
// clears them.
struct LevelChallengesTest : ::testing::Test {
  engine::World world{engine::PlatformServices()};
  LevelChallenges* challenges = nullptr;
  void SetUp() override {
    engine::PlayerPrefs::UseMemoryBackend();
    challenges = world.CreateObject("LevelChallenges")->AddComponent<LevelChallenges>();
  }
  void TearDown() override { Hub::ClearAllEvents(); }
  // A tower of `templateID` starting its construction (or its sale, `selling`).
  void Build(int templateID, bool selling = false) {
    auto* tower = world.CreateObject("Tower")->AddComponent<Vantor::UnitTower>();
    tower->templateID = templateID;
    // Must be set before the event is raised: building and selling share one event, and only this
    // state tells them apart.
    tower->construction = selling ? Vantor::_Construction::Deconstructing : Vantor::_Construction::Constructing;
    Hub::OnTowerConstructing(tower);
  }
  void Upgrade(int templateID) {
    auto* tower = world.CreateObject("Tower")->AddComponent<Vantor::UnitTower>();
    tower->templateID = templateID;
    // Upgrades have an event of their own, so they can break a ban on certain towers without
    // counting as another tower built.
    Hub::OnTowerUpgrading(tower);
  }
};

TEST_F(LevelChallengesTest, EachKindHoldsUntilThePlayDoesWhatItForbids) {
  struct Case {
    const char* name;
    LevelChallenges::Challenge challenge;
    // Passed to Holds as it is, separate from the OnLife events: LifeAtLeast is judged by this
    // number, and exactly 15 still meets a limit of 15.
    int lifeLeft;
    std::function<void(LevelChallengesTest&)> play;
    bool holds;
  };
  // A challenge is its kind, a list of template IDs and a number. This kind uses the list, so any
  // of 5 to 9 breaks it and the number stays 0.
  const LevelChallenges::Challenge rock{Kind::WithoutTowers, {5, 6, 7, 8, 9}, 0};
  // With a limit of 2, building 0 and 10 and upgrading to 1 still holds, because only two were
  // built; a third Build breaks it. With a limit of 1, building one tower and selling one holds,
  // since the sale does not count.
  const Case cases[] = {
      {"no challenge is never earned", {}, 20, [](LevelChallengesTest&) {}, false},
      {"no life lost, untouched", {Kind::NoLifeLost, {}, 0}, 20, [](LevelChallengesTest&) {}, true},
      {"a life gained is no loss", {Kind::NoLifeLost, {}, 0}, 20, [](LevelChallengesTest&) { Hub::OnLife(2); }, true},
      {"an arrival loses it", {Kind::NoLifeLost, {}, 0}, 19, [](LevelChallengesTest&) { Hub::OnLife(-1); }, false},
      {"other towers are allowed", rock, 20, [](LevelChallengesTest& t) { t.Build(0); t.Build(15); }, true},
      {"a Rock Pa breaks it", rock, 20, [](LevelChallengesTest& t) { t.Build(0); t.Build(5); }, false},
      {"an upgrade into the line breaks it", rock, 20, [](LevelChallengesTest& t) { t.Upgrade(8); }, false},
      {"selling is no building", {Kind::MaxTowers, {}, 1}, 20,
       [](LevelChallengesTest& t) { t.Build(0); t.Build(0, true); }, true},
      {"at most two towers, two built", {Kind::MaxTowers, {}, 2}, 20,
       [](LevelChallengesTest& t) { t.Build(0); t.Build(10); t.Upgrade(1); }, true},
      {"at most two towers, three built", {Kind::MaxTowers, {}, 2}, 20,
       [](LevelChallengesTest& t) { t.Build(0); t.Build(10); t.Build(20); }, false},
      {"life at least 15, 15 left", {Kind::LifeAtLeast, {}, 15}, 15, [](LevelChallengesTest&) {}, true},
      {"life at least 15, 14 left", {Kind::LifeAtLeast, {}, 15}, 14, [](LevelChallengesTest&) {}, false},
      {"no ability, none used", {Kind::NoAbility, {}, 0}, 20, [](LevelChallengesTest&) {}, true},
      {"no ability, one cast", {Kind::NoAbility, {}, 0}, 20,
       [](LevelChallengesTest&) { Hub::OnAbilityActivated(nullptr); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    challenges->gameObject()->SetActive(false);  // unsubscribes: the next case starts a fresh level
    // A new component has heard nothing yet, so towers, lost lives and abilities of the case
    // before cannot count here.
    challenges = world.CreateObject("LevelChallenges")->AddComponent<LevelChallenges>();
    c.play(*this);
    EXPECT_EQ(challenges->Holds(c.challenge, c.lifeLeft), c.holds);
  }
}

TEST_F(LevelChallengesTest, AWinStoresTheChallengesThatHeldAndALossNone) {
  // The stars are stored under the name of the active scene, so the checks have to ask with the
  // same name.
  const std::string level = engine::SceneManager::GetActiveSceneName();
  challenges->challengeA = {Kind::NoAbility, {}, 0};
  challenges->challengeB = {Kind::WithoutTowers, {5}, 0};
  // Template 5 is on challengeB's list and breaks it, while challengeA stays unbroken because no
  // ability is used.
  Build(5);
  // The loss comes first: after a win the star of challengeA would already be stored, and this
  // check could not show that a loss stores none.
  Hub::OnGameOver(false);
  EXPECT_FALSE(PlayerPrefUtil::GetLevelBonusStarA(level));
  EXPECT_FALSE(PlayerPrefUtil::GetLevelBonusStarB(level));
  Hub::OnGameOver(true);
  EXPECT_TRUE(PlayerPrefUtil::GetLevelBonusStarA(level));
  EXPECT_FALSE(PlayerPrefUtil::GetLevelBonusStarB(level)) << "a Rock Pā was built";
}

}  // namespace
