/*
 * Checks the rules of abilities in small levels built in code: which ones a level offers, what
 * they cost, when they are refused, and how their effects land. MakeAbilityLevel comes before the
 * casts, because its callbacks set the managers up before the controller is switched on. An
 * ability is then used through SelectAbility, as a player's tap would, or through
 * PlayerCommands::Execute; both answer with an empty string on success and with the reason on
 * refusal. Frames and RunSeconds move the game on, and the tests read back energy, cooldowns, use
 * counts and hit points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbilityTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"

namespace abilities_test {
namespace {

using Vantor::AbilityManager;
using Vantor::PerkManager;
using Vantor::PlayerCommand;
using Vantor::PlayerCommands;

using AbilityManagerTest = AbilityTestWorld;

// What the hub said about abilities, in order.
struct AbilityLog {
  std::vector<std::string> lines;
  // The subscriptions are tied to this object, so the destructor can drop all of them at once.
  engine::Object owner;
  AbilityLog() {
    using V = Vantor::Vantor;
    // The handlers keep a pointer to this log, so it must stay where it was built. The tests
    // create it after the level, which keeps start-up events out of the lines.
    V::onAbilitySelectingTargetE.Subscribe(owner, [this](bool on) { lines.push_back(on ? "Select on" : "Select off"); });
    V::onAbilityActivatedE.Subscribe(owner, [this](Vantor::Ability* a) { lines.push_back("Activated " + a->name); });
    V::onAbilityReadyE.Subscribe(owner, [this](Vantor::Ability* a) { lines.push_back("Ready " + a->name); });
    V::onGameMessageE.Subscribe(owner, [this](const std::string& m) { lines.push_back("Message " + m); });
  }
  // The hub's events are static and outlive the log; without this they would go on calling
  // handlers that write to a destroyed list.
  ~AbilityLog() { Vantor::Vantor::UnsubscribeAll(owner); }
};

TEST_F(AbilityManagerTest, TheLevelListLeavesOutDisabledAndUnavailableAbilitiesInTableOrder) {
  // The callback takes out 2, which is Sweep. The 5 missing from the list below is not named here,
  // so it is the one disabled in the table.
  MakeAbilityLevel([](AbilityManager& m) { m.unavailableIDList = {2}; });
  std::vector<std::string> names;
  for (const Vantor::Ability& ability : AbilityManager::GetAbilityList()) names.push_back(ability.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Strike", "Mend", "Twice", "Potion", "Bless", "Chill"}));
  EXPECT_EQ(Abilities().availableIDList, (std::vector<int>{1, 3, 4, 6, 7, 8}));
  // The level works on clones: a change stays out of the table.
  Named("Strike").cost = 99;
  EXPECT_EQ(Vantor::Vantor::GetDBAbility(1)->cost, 10);
  // An ability with a limit starts with its full number of uses left, and -1 stands for no limit.
  EXPECT_EQ(Named("Twice").usedRemained, 2);
  EXPECT_EQ(Named("Strike").usedRemained, -1);
}

TEST_F(AbilityManagerTest, APerkReductionPricesACostOfTenAtEightEnergy) {
  MakeAbilityLevel();
  ASSERT_EQ(PerkManager::PurchasePerk(3, false), "");  // abCost 0.2 for Strike
  Vantor::Ability& strike = Named("Strike");
  // 10 * (1 - 0.2) = 8.
  EXPECT_FLOAT_EQ(strike.GetCost(), 8);

  // Just under the reduced price: both ways of casting must refuse and leave the pool as it is.
  Abilities().energy = 7.9f;
  EXPECT_EQ(AbilityManager::SelectAbility(IndexOf("Strike")), "Insufficient Energy");
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Strike"), {0, 0, 0})), "Insufficient Energy");
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 7.9f);

  // Exactly the price is enough, and it empties the pool.
  Abilities().energy = 8;
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Strike"), {0, 0, 0})), "");
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 0);
  EXPECT_EQ(strike.usedCount, 1);
}

TEST_F(AbilityManagerTest, TheLastAbilityPerkBoughtDecidesThePriceReduction) {
  MakeAbilityLevel();
  ASSERT_EQ(PerkManager::PurchasePerk(3, false), "");  // 0.2
  ASSERT_EQ(PerkManager::PurchasePerk(4, false), "");  // 0.1
  // The later perk replaces the earlier one, even though it is weaker: 10 * (1 - 0.1) = 9. Adding
  // the two would give 7, and applying one after the other 7.2.
  EXPECT_FLOAT_EQ(PerkManager::GetAbilityCost(1), 0.1f);
  EXPECT_FLOAT_EQ(Named("Strike").GetCost(), 9);
}

TEST_F(AbilityManagerTest, AMapWideAbilityFiresOnTheTapAndHitsEveryAttackerFlyingOrFar) {
  MakeAbilityLevel();
  Vantor::UnitCreep* near = CreepAt({1, 0, 1});
  Vantor::UnitCreep* far = CreepAt({900, 0, -700});
  Vantor::UnitCreep* flying = CreepAt({-30, 0, 40}, 100, true);
  AbilityLog log;

  // No target is needed, so selecting is already the cast: no selection opens, and the log has no
  // "Select on".
  EXPECT_EQ(AbilityManager::SelectAbility(IndexOf("Sweep")), "");
  EXPECT_FALSE(AbilityManager::IsSelectingTarget());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Activated Sweep"}));
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 90);
  // Its effect object is placed at the origin, whatever the point.
  engine::GameObject* flash = world.Find("Flash");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->transform().position(), (engine::Vec3{0, 0, 0}));

  RunSeconds(0.3f);
  // The damage of 4 comes after a short delay, so it is read only now: 100 - 4 = 96 for all three,
  // however far away.
  for (Vantor::UnitCreep* creep : {near, far, flying}) EXPECT_FLOAT_EQ(creep->HP, 96);
}

TEST_F(AbilityManagerTest, UseLimitsRefuseOnceTheLimitIsReached) {
  struct Case {
    int maxUseCount;
    // What the loop expects to see: the number of casts that succeed out of the five tried.
    int usesAllowed;  // -1: never refused
  };
  MakeAbilityLevel();
  for (const Case c : {Case{2, 2}, Case{1, 1}, Case{0, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.maxUseCount);
    Vantor::Ability& twice = Named("Twice");
    twice.maxUseCount = c.maxUseCount;
    twice.usedCount = 0;
    // The counters are set by hand, so Init has to run after them to work out the uses left from
    // the new limit.
    twice.Init();
    // More tries than the highest limit, so the limited cases also reach a refusal: with a limit
    // of 2, two tries fire and three are refused.
    const int tries = 5;
    int fired = 0;
    for (int i = 0; i < tries; ++i) {
      std::string answer = AbilityManager::SelectAbility(IndexOf("Twice"));
      if (answer.empty()) {
        ++fired;
        Frames(1);
      } else {
        // Checking the text makes sure the limit is the reason, and not the energy or the
        // cooldown.
        EXPECT_EQ(answer, "Usage limit exceed");
      }
    }
    // Both 0 and -1 mean no limit, so all five tries fire.
    EXPECT_EQ(fired, c.usesAllowed < 0 ? tries : c.usesAllowed);
  }
}

TEST_F(AbilityManagerTest, EnergyComesFromTheStartAndClearedWavesUpToTheCap) {
  MakeAbilityLevel([](AbilityManager& m) {
    m.energy = 90;
    m.fullEnergy = 100;
  });
  // 90 + 30 would be 120, so the pool stops at 100.
  AbilityManager::GainEnergy(30);
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 100);
  // The perk bonus to the pool raises the cap.
  PerkManager::instance.get()->energyCap = 20;
  // The perk's 20 is added to the authored 100 when asked for, so changing it on a running manager
  // takes effect at once.
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergyFull(), 120);
  // 100 + 30 would be 130, so the pool stops at the raised cap of 120.
  AbilityManager::GainEnergy(30);
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 120);
}

TEST_F(AbilityManagerTest, AClearedWaveGivesItsEnergyAndThePerkBonusUpToTheCap) {
  MakeAbilityLevel([](AbilityManager& m) { m.energy = 40; }, [](PerkManager& p) { p.energyWaveClearedBonus = 5.9f; });
  engine::GameObject* walker = MakeCreepKind("Walker", [](Vantor::UnitCreep& u) { u.moveSpeed = 0.5f; });
  Vantor::PathTD* path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}});
  Vantor::Wave first = OneSubWave(Sub(walker, 1, 1));
  first.energyGain = 30;
  // Zero for each of the level's three resources, so clearing a wave brings in energy alone.
  first.rscGainList = {0, 0, 0};
  // A copy, so the second wave shares the path, creep and zero gains, and differs only in its
  // energy.
  Vantor::Wave second = first;
  second.energyGain = 50;
  MakeSpawner([&](Vantor::SpawnManager& s) {
    // The next wave waits until the last one is cleared, so killing the creeps is all the loop
    // needs to do to move on.
    s.spawnMode = Vantor::_SpawnMode::WaveCleared;
    s.defaultPath = path;
    // A third wave keeps the second from being the last of the level.
    s.waveList = {first, second, OneSubWave(Sub(walker, 1, 1))};
  });
  Frames(1);
  Vantor::SpawnManager::Spawn();
  // 40 + 30 + 5 (the bonus cut to a whole number) = 75, then + 50 + 5 stops at the pool's 100.
  for (float expected : {75.0f, 100.0f}) {
    Frames(1);
    for (Vantor::UnitCreep* creep : Alive()) creep->ApplyDamage(1000);
    // Read right after the kill with no frame between: the energy is paid as the last creep of the
    // wave dies.
    EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), expected);
    // Time for the next wave to come out before the loop looks for creeps again.
    RunSeconds(1.1f);
  }
  EXPECT_EQ(hub.Count("WaveCleared 1"), 1);
}

TEST_F(AbilityManagerTest, AFullStartFillsThePoolWithoutThePerkBonus) {
  MakeAbilityLevel(
      [](AbilityManager& m) {
        m.startWithFullEnergy = true;
        m.energy = 5;
      },
      [](PerkManager& p) { p.energyCap = 20; });
  // The authored 5 is overwritten, and the pool holds 100 although its cap with the perk is 120.
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 100);
}

TEST_F(AbilityManagerTest, WithoutAFullStartTheAuthoredEnergyStays) {
  // The functions are static and may be called before a manager exists; the gain is dropped and
  // the pool reads as 0.
  AbilityManager::GainEnergy(10);  // no manager yet: nothing happens
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 0);
  MakeAbilityLevel([](AbilityManager& m) { m.energy = 5; });
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 5);
}

// The parameter picks the way out: true for Escape, false for the right mouse button.
class SelectionCancelTest : public AbilityTestWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(SelectionCancelTest, EscapeOrTheRightButtonEndsASelectionWithoutCost) {
  {
    const bool useEscape = GetParam();
    MakeAbilityLevel();
    MakeCameraAndGround();
    AbilityLog log;
    engine::HeadlessInput input;
    // The pointer is over valid ground, so the selection ends because of the button or key and not
    // for want of a target.
    input.MoveMouse(Screen({0, 0, 0}));
    ASSERT_EQ(AbilityManager::SelectAbility(IndexOf("Strike")), "");
    Frames(4);
    EXPECT_TRUE(AbilityManager::IsSelectingTarget());
    if (useEscape) {
      input.KeyDown(engine::Key::Escape);
    } else {
      input.PressMouse(1);
    }
    Frames(3);
    EXPECT_FALSE(AbilityManager::IsSelectingTarget());
    EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 100);
    EXPECT_FLOAT_EQ(Named("Strike").currentCD, 0);
    EXPECT_EQ(Named("Strike").usedCount, 0);
    // No "Activated" and no message between the two: a cancel is neither a cast nor an invalid
    // pick.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Select on", "Select off"}));
  }
}

// Bool() supplies false and true, so the test runs once for each way out.
INSTANTIATE_TEST_SUITE_P(EscapeAndRightButton, SelectionCancelTest, ::testing::Bool());

TEST_F(AbilityManagerTest, ThePickFiresAndTheDamageLandsAfterTheEffectDelay) {
  MakeAbilityLevel();
  MakeCameraAndGround();
  Vantor::UnitCreep* creep = CreepAt({2, 0, 1});
  // Four units from the point that is clicked, which is beyond Strike's reach.
  Vantor::UnitCreep* outside = CreepAt({6, 0, 1});
  std::vector<PlayerCommand> recorded;
  engine::Object recorder;
  // The handler writes to a local list by reference, so it is unsubscribed before the test ends.
  PlayerCommands::onCommandE.Subscribe(recorder, [&](const PlayerCommand& c, const std::string&) { recorded.push_back(c); });
  engine::HeadlessInput input;
  input.MoveMouse(Screen({2, 0, 1}));
  ASSERT_EQ(AbilityManager::SelectAbility(IndexOf("Strike")), "");
  Frames(4);
  input.PressMouse(0);
  Frames(1);
  // Fired on the click: energy and cooldown at once, through the command layer.
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 90);
  // The cooldown is 5 s and one frame has passed since the click, so a little less than 5 is left.
  EXPECT_GT(Named("Strike").currentCD, 4.9f);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].kind, Vantor::_PlayerCommandKind::CastAbility);
  // The point went to screen coordinates and back onto the ground, so it is compared with a
  // tolerance.
  EXPECT_NEAR(recorded[0].x, 2, 0.05f);
  EXPECT_NEAR(recorded[0].z, 1, 0.05f);
  // The damage a quarter of a game second later, not before.
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(creep->HP, 100);
  // About 0.3 s after the click, past the quarter of a second: 100 - 10 = 90 for the creep in
  // reach.
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(creep->HP, 90);
  EXPECT_FLOAT_EQ(outside->HP, 100);
  PlayerCommands::onCommandE.Unsubscribe(recorder);
}

TEST_F(AbilityManagerTest, AFriendlyPickOnBareGroundIsAnInvalidTargetAndCostsNothing) {
  MakeAbilityLevel();
  MakeCameraAndGround();
  CreepAt({3, 0, 3});  // attackers are not on a friendly pick's layers
  AbilityLog log;
  engine::HeadlessInput input;
  // The pointer is put right over the attacker, so the pick must look past it and find only
  // ground.
  input.MoveMouse(Screen({3, 0, 3}));
  Abilities().energy = 50;
  // Given a price here, so that an unchanged pool really shows that nothing was paid.
  Named("Mend").cost = 10;
  ASSERT_EQ(AbilityManager::SelectAbility(IndexOf("Mend")), "");
  Frames(4);
  input.PressMouse(0);
  Frames(3);
  EXPECT_FLOAT_EQ(AbilityManager::GetEnergy(), 50);
  EXPECT_FLOAT_EQ(Named("Mend").currentCD, 0);
  // The invalid pick also closes the selection, after the message.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Select on", "Message Invalid target for ability", "Select off"}));
}

TEST_F(AbilityManagerTest, ATowerBonusWithoutDurationIsNotAppliedButTheHealIs) {
  MakeAbilityLevel();
  Vantor::UnitTower* tower = TowerAt({0, 0, 0}, 50, 4);
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Mend"), {0, 0, 0}, 4)), "");
  Frames(2);
  // The heal of 20 is applied at once, while the damage bonus has no time to last and is left out.
  EXPECT_FLOAT_EQ(tower->HP, 70);
  EXPECT_FLOAT_EQ(tower->dmgABMul, 0);
  // A unit that is not on the pick's layers is no target.
  Vantor::UnitCreep* creep = CreepAt({5, 0, 5});
  // Waits after the first cast, so that the refusal below is about the target and not about Mend
  // having just been used.
  RunSeconds(1.1f);
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Mend"), {5, 0, 5}, creep->instanceID)),
            "Invalid target for ability");
}

TEST_F(AbilityManagerTest, ABlessingBuffsAndHealsTheTowersInItsCircleForItsDuration) {
  MakeAbilityLevel();
  Vantor::UnitTower* inside = TowerAt({1, 0, 0}, 50, 1);
  Vantor::UnitTower* outside = TowerAt({8, 0, 0}, 50, 2);
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Bless"), {0, 0, 0})), "");
  Frames(2);
  // 50 + 5 = 55; the tower at a distance of 8 is outside the circle and gets neither the heal nor
  // the bonus.
  EXPECT_FLOAT_EQ(inside->HP, 55);
  EXPECT_FLOAT_EQ(inside->dmgABMul, 0.3f);
  EXPECT_FLOAT_EQ(inside->rangeABMul, 0.2f);
  EXPECT_FLOAT_EQ(outside->HP, 50);
  RunSeconds(4.1f);
  // When the duration is over the bonus returns to 0 instead of staying on the tower.
  EXPECT_FLOAT_EQ(inside->dmgABMul, 0);
}

TEST_F(AbilityManagerTest, TheCooldownRunsInGameTimeWithThePerkReductionThenTheAbilityIsReady) {
  MakeAbilityLevel();
  AbilityLog log;
  PerkManager::instance.get()->globalAbilityModifier.cooldown = 0.5f;  // 5 s become 2.5 s
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::CastAbility(IndexOf("Sweep"), {0, 0, 0})), "");
  EXPECT_EQ(AbilityManager::SelectAbility(IndexOf("Sweep")), "Ability is on cooldown");
  // A tenth of a second short of the 2.5 s, so the cast is still the last thing logged.
  RunSeconds(2.4f);
  EXPECT_EQ(log.lines.back(), "Activated Sweep");
  // 2.6 s in all: the cooldown has run out, the hub has announced it, and the ability can be cast
  // again.
  RunSeconds(0.2f);
  EXPECT_EQ(log.lines.back(), "Ready Sweep");
  EXPECT_EQ(AbilityManager::SelectAbility(IndexOf("Sweep")), "");
}

TEST_F(AbilityManagerTest, AnAbilitySlowAndPoisonLastAsLongAsItsEffectWithThePerkBonus) {
  MakeAbilityLevel();
  // A copy taken before the perk, to show the durations without it: the slow and the poison take
  // the effect's own 3 s.
  Vantor::AbilityEffect plain = Named("Chill").GetActiveEffect();
  EXPECT_FLOAT_EQ(plain.slow.duration, 3);
  EXPECT_FLOAT_EQ(plain.dot.duration, 3);
  ASSERT_EQ(PerkManager::PurchasePerk(11, false), "");  // duration 0.5 to slows and dots, slow 0.2, dot value 1
  Vantor::AbilityEffect perked = Named("Chill").GetActiveEffect();
  EXPECT_FLOAT_EQ(perked.duration, 3);  // stuns and tower bonuses keep the effect's own duration
  // 3 * (1 + 0.5) = 4.5.
  EXPECT_FLOAT_EQ(perked.slow.duration, 4.5f);
  EXPECT_FLOAT_EQ(perked.slow.slowMultiplier, 0.4f);
  EXPECT_FLOAT_EQ(perked.dot.duration, 4.5f);
  // The poison deals 6 over 3 s, which is 2 each second; the perk's 1 doubles it to 2 * (1 + 1) =
  // 4, and the interval stays the same.
  EXPECT_FLOAT_EQ(perked.dot.value, 4);
  EXPECT_FLOAT_EQ(perked.dot.interval, 1);
}

TEST_F(AbilityManagerTest, TheGeneratedDescriptionNamesTheEffect) {
  MakeAbilityLevel();
  // Lowest and highest damage are both written, even when they are equal.
  EXPECT_EQ(Named("Strike").GetDesp(), "Deals 10-10 to hostile target in range\n");
  EXPECT_EQ(Named("Sweep").GetDesp(), "Deals 4-4 to all hostile on the map\n");
  EXPECT_EQ(Named("Bless").GetDesp(),
            "Restore 5-5 of friendly target HP\nIncrease friendly target damage by 30%\n"
            "Increase friendly target range by 20%\n");
  Vantor::Ability& chill = Named("Chill");
  EXPECT_EQ(chill.GetDesp(), "Slows all hostile on the map down for 3s\nDeals 6 to all hostile on the map over 3s\n");
  // From here on the authored text replaces the generated one, and the language setting decides
  // which of the two texts is shown.
  chill.useCustomDesp = true;
  chill.desp = "Cold";
  chill.despMaori = "Makariri";
  PlayerPrefUtil::SetLanguage(Languages::Language::Maori);
  EXPECT_EQ(chill.GetDesp(), "Makariri");
}

}  // namespace
}  // namespace abilities_test
