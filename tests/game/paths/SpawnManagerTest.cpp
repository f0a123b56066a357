// Waves: release timing of sub-waves, the three spawn modes (timer, cleared field, the player's call), the early-call
// bonus, the wave-cleared rewards, creeps released by dying creeps in their wave's count, the boss holding back the
// win, the kind's own values or the sub-wave's overrides, and the generator's values and dealing.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "engine/core/Log.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "game/paths/ProceduralVariable.hpp"
#include "game/paths/WaveGenerator.hpp"

namespace level_test {
namespace {

using Vantor::_SpawnMode;
using Vantor::GameControl;
using Vantor::SpawnManager;
using Vantor::UnitCreep;

// A test describes its waves, starts a spawner through Level or MakeSpawner, calls the static
// SpawnManager::Spawn and then steps the world, reading the outcome from the spawner, the game
// state and the lines that `hub` has noted. The static calls go to a single current spawner, so a
// test that makes several has to retire each before the next.
class SpawnManagerTest : public LevelTestWorld {
 protected:
  void SetUp() override {
    // The base goes first because the level, the path and the creep kind are made in the world it
    // prepares. The level starts with 20 lives, the number the later life checks count from.
    LevelTestWorld::SetUp();
    MakeLevel(20);
    path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // Slow enough that nobody arrives unless a test waits for it: 20 units at 0.5 per second.
    walker = MakeCreepKind("Walker", [](UnitCreep& u) { u.moveSpeed = 0.5f; });
  }

  /// A spawner on `path` with these waves, started (its Start has run) but with no wave called yet.
  SpawnManager* Level(_SpawnMode mode, std::vector<Vantor::Wave> waves, bool allowSkip = false) {
    // The settings are made in the callback so that they are in place when Start runs in the frame
    // below; waves added later would miss that preparation.
    SpawnManager* spawner = MakeSpawner([&](SpawnManager& s) {
      s.spawnMode = mode;
      s.allowSkip = allowSkip;
      s.defaultPath = path;
      s.waveList = std::move(waves);
    });
    Frames(1);
    return spawner;
  }
  // 1000 is far above the largest health set in these tests, 250 with a shield of 12. The list was
  // taken before the first death, so creeps released by the dying are not hit in the same call.
  static void KillAll(const std::vector<UnitCreep*>& creeps) {
    for (UnitCreep* c : creeps) c->ApplyDamage(1000);
  }

  Vantor::PathTD* path = nullptr;
  engine::GameObject* walker = nullptr;
};

TEST_F(SpawnManagerTest, ASubWaveReleasesAfterItsDelayThenEveryInterval) {
  // Three creeps, 2 seconds apart, after a delay of 1: the last comes at 1 + 2 x 2 = 5 seconds,
  // which is the spawn duration. The 30 is the wave's own duration, long enough to keep its timer
  // out of this test.
  SpawnManager* spawner = Level(_SpawnMode::Continous, {OneSubWave(Sub(walker, 3, 2, 1), 30)});
  EXPECT_FLOAT_EQ(spawner->waveList[0].CalculateSpawnDuration(), 5);

  float start = Now();
  SpawnManager::Spawn();
  std::vector<float> releases;
  // Six seconds reach past the last release at 5, so a fourth creep released too soon after it
  // would have a chance to show.
  while (Now() - start < 6) {
    int before = spawner->totalSpawnCount;
    // The world moves a single frame at a time, so a release is timed to within one frame.
    Frames(1);
    if (spawner->totalSpawnCount > before) releases.push_back(Now() - start);
  }
  ASSERT_EQ(releases.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(releases[i], 1 + 2 * static_cast<float>(i), kFrame) << "release " << i;
  EXPECT_EQ(spawner->activeUnitCount, 3);
  // A wave counts as spawned once its last creep is released, even while all three are still
  // walking.
  EXPECT_TRUE(spawner->waveList[0].spawned);
  EXPECT_FALSE(spawner->spawning);
  EXPECT_TRUE(GameControl::IsGameStarted()) << "the first spawn starts the game";
}

TEST_F(SpawnManagerTest, ContinousStartsTheNextWaveOnItsTimerWhateverIsInTheField) {
  SpawnManager* spawner =
      Level(_SpawnMode::Continous, {OneSubWave(Sub(walker, 2, 1), 4), OneSubWave(Sub(walker, 1, 1), 4)});
  float start = Now();
  SpawnManager::Spawn();
  // The hub's NewWave lines count from 1, while WaveCleared lines and currentWaveID count from 0,
  // so "NewWave 2" belongs to wave ID 1.
  ASSERT_TRUE(RunUntil([&] { return hub.Count("NewWave 2") == 1; }, 10));
  EXPECT_NEAR(Now() - start, 4, 2 * kFrame);
  EXPECT_EQ(spawner->waveClearedCount, 0) << "wave 1's creeps are still walking";
  EXPECT_FLOAT_EQ(SpawnManager::GetTimeToNextSpawn(), -1) << "nothing follows the last wave";
}

TEST_F(SpawnManagerTest, CallingTheNextWaveEarlyPaysFivePerWholeSecondLeft) {
  struct Case {
    bool allowSkip;
    int bonus;
    int wavesStarted;
  };
  for (Case c : {Case{true, 35, 2}, Case{false, 0, 1}}) {
    // The noted lines outlive a case, so they are emptied to let the counts start from zero again.
    hub.lines.clear();
    SpawnManager* spawner = Level(_SpawnMode::Continous,
                                  {OneSubWave(Sub(walker, 1, 1), 10), OneSubWave(Sub(walker, 1, 1), 12)}, c.allowSkip);
    SpawnManager::Spawn();
    // The wait ends with about 7.9 seconds left. That is 7 whole seconds, so 7 x 5 = 35, and being
    // a frame off does not change the 7.
    ASSERT_TRUE(RunUntil([&] { return spawner->spawnCD <= 7.9f + kFrame / 2; }, 5));
    EXPECT_NEAR(spawner->spawnCD, 7.9f, kFrame);
    int before = Kura();
    SpawnManager::Spawn();
    EXPECT_EQ(Kura() - before, c.bonus) << "allowSkip " << c.allowSkip;
    EXPECT_EQ(hub.Count("NewWave 2"), c.wavesStarted - 1) << "the called wave starts at once";
    if (c.allowSkip) {
      // The countdown starts afresh at 12; the 7.9 seconds left over are not added.
      EXPECT_FLOAT_EQ(spawner->spawnCD, 12) << "the countdown is the called wave's duration";
    }
    spawner->gameObject()->SetActive(false);  // out of the way of the next case
    // The static pointer has to be released too, so that the next case's spawner can become the
    // current one.
    SpawnManager::instance.reset();
  }
}

TEST_F(SpawnManagerTest, NoBonusForCallingAWaveAfterTheLastOne) {
  SpawnManager* spawner = Level(_SpawnMode::Continous, {OneSubWave(Sub(walker, 1, 1), 10)}, true);
  SpawnManager::Spawn();
  Frames(60);
  int before = Kura();
  SpawnManager::Spawn();
  EXPECT_EQ(Kura(), before);
  // The call is ignored as a whole: no bonus, and the wave ID stays at the last wave, 0.
  EXPECT_EQ(spawner->currentWaveID, 0);
}

TEST_F(SpawnManagerTest, WaveClearedStartsTheNextWaveTheMomentTheFieldIsClear) {
  SpawnManager* spawner =
      Level(_SpawnMode::WaveCleared, {OneSubWave(Sub(walker, 2, 3)), OneSubWave(Sub(walker, 1, 1))});
  // The two creeps come at 0 and 3 seconds. Killing the first after 1 second leaves the field
  // empty, yet the wave is not cleared, because one creep is still to come.
  SpawnManager::Spawn();
  RunSeconds(1);
  KillAll(Alive());
  EXPECT_EQ(hub.Count("NewWave 2"), 0) << "wave 1 is still releasing";
  // This brings the time to 3.5 seconds, just past the second release.
  RunSeconds(2.5f);
  ASSERT_EQ(Alive().size(), 1u);
  KillAll(Alive());
  // No frame runs between the kill and these checks, so the clearing and the next start both
  // happen inside ApplyDamage.
  EXPECT_EQ(hub.Count("WaveCleared 0"), 1);
  EXPECT_EQ(hub.Count("NewWave 2"), 1) << "started within the kill, not a frame later";
  EXPECT_EQ(spawner->currentWaveID, 1);
}

TEST_F(SpawnManagerTest, AWaveWithoutSubWavesDoesNotHoldBackTheNext) {
  Vantor::Wave empty;
  empty.subWaveList.clear();
  empty.rscGainList = {5, 0};
  // With no creep there is no death that could clear the wave, so it has to be cleared when it is
  // started.
  SpawnManager* spawner = Level(_SpawnMode::WaveCleared, {empty, OneSubWave(Sub(walker, 1, 1))});
  engine::LogCapture capture;
  SpawnManager::Spawn();
  EXPECT_TRUE(capture.Contains("has no sub-wave", engine::LogLevel::Warning));
  EXPECT_EQ(hub.Count("WaveCleared 0"), 1);
  // The level starts with 100, and the empty wave still pays its 5. All this happens within the
  // one Spawn call, before any frame has run.
  EXPECT_EQ(Kura(), 105);
  EXPECT_EQ(hub.Count("NewWave 2"), 1);
  EXPECT_EQ(spawner->currentWaveID, 1);
}

TEST_F(SpawnManagerTest, RoundWaitsForThePlayersCallAfterTheWaveIsCleared) {
  SpawnManager* spawner = Level(_SpawnMode::Round, {OneSubWave(Sub(walker, 1, 1)), OneSubWave(Sub(walker, 1, 1))});
  SpawnManager::Spawn();
  EXPECT_EQ(hub.Count("NewWave 1"), 1);
  // One frame lets the creep be released, so that the second call meets a wave that is really in
  // the field.
  Frames(1);
  SpawnManager::Spawn();
  EXPECT_EQ(hub.Count("NewWave 2"), 0) << "refused while wave 1 is in the field";

  KillAll(Alive());
  EXPECT_EQ(hub.Count("EnableSpawn"), 1) << "the call is offered once the wave is cleared";
  // Half a minute without a call shows that no timer is running in this mode.
  RunSeconds(30);
  EXPECT_EQ(hub.Count("NewWave 2"), 0) << "Round never starts a wave by itself";
  SpawnManager::Spawn();
  EXPECT_EQ(hub.Count("NewWave 2"), 1);
  EXPECT_EQ(spawner->currentWaveID, 1);
}

TEST_F(SpawnManagerTest, TheAutoStartCountsDownThenStartsTheFirstWave) {
  // The spawner is made directly because Level would run a frame, and here the countdown is
  // measured from the very start.
  SpawnManager* spawner = MakeSpawner([&](SpawnManager& s) {
    s.spawnMode = _SpawnMode::Round;
    s.autoStart = true;
    s.autoStartDelay = 2;
    s.defaultPath = path;
    s.waveList = {OneSubWave(Sub(walker, 1, 1))};
  });
  RunSeconds(1);
  EXPECT_NEAR(spawner->spawnCD, 1, 2 * kFrame);
  // -1 means that no wave has started yet; the first wave has ID 0.
  EXPECT_EQ(spawner->currentWaveID, -1);
  ASSERT_TRUE(RunUntil([&] { return spawner->currentWaveID == 0; }, 3));
  EXPECT_NEAR(Now(), 2, 3 * kFrame);  // the countdown sums frame times, so rounding may cost a frame
}

TEST_F(SpawnManagerTest, AClearedWavePaysItsResourcesAndLife) {
  Vantor::Wave wave = OneSubWave(Sub(walker, 1, 1));
  // The first entry is paid in Kura and the second in Kai: 100 + 10 = 110 and 0 + 2 = 2.
  wave.rscGainList = {10, 2};
  wave.lifeGain = 3;
  // The second wave keeps the level from being won when the first is cleared, so the rewards are
  // read while the game goes on.
  Level(_SpawnMode::WaveCleared, {wave, OneSubWave(Sub(walker, 1, 1))});
  SpawnManager::Spawn();
  Frames(1);
  KillAll(Alive());  // the walker pays nothing itself
  EXPECT_EQ(Kura(), 110);
  EXPECT_EQ(Kai(), 2);
  // The gain may lift life above the starting value: 20 + 3 = 23.
  EXPECT_EQ(GameControl::GetPlayerLife(), 23);
}

TEST_F(SpawnManagerTest, TheLastWaveClearedWinsTheLevel) {
  Level(_SpawnMode::WaveCleared, {OneSubWave(Sub(walker, 1, 1)), OneSubWave(Sub(walker, 2, 0.5f))});
  SpawnManager::Spawn();
  Frames(1);
  KillAll(Alive());
  // The second wave releases at 0 and 0.5 seconds, so after one second both creeps are out.
  RunSeconds(1);
  ASSERT_EQ(Alive().size(), 2u);
  KillAll(Alive());
  // No frame is needed: the kill that clears the last wave ends the game in the same call.
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

TEST_F(SpawnManagerTest, CreepsReleasedByADyingCreepCountInItsWave) {
  engine::GameObject* spawnling = MakeCreepKind("Spawnling", [](UnitCreep& u) { u.moveSpeed = 0.5f; });
  engine::GameObject* mother = MakeCreepKind("Mother", [&](UnitCreep& u) {
    u.moveSpeed = 0.5f;
    u.spawnUponDestroyed = spawnling->GetComponent<UnitCreep>();
    u.spawnUponDestroyedCount = 3;
  });
  SpawnManager* spawner = Level(_SpawnMode::WaveCleared, {OneSubWave(Sub(mother, 1, 1))});
  SpawnManager::Spawn();
  Frames(1);
  // The brood has to be counted in before the mother's death can clear the wave. If the count
  // reached 0 in between, this last wave would be cleared and the level won with three creeps
  // still walking.
  KillAll(Alive());
  EXPECT_EQ(spawner->activeUnitCount, 3);
  // The total includes the mother: 1 + 3 = 4. The wave's own count holds just the three alive.
  EXPECT_EQ(spawner->totalSpawnCount, 4);
  EXPECT_EQ(spawner->waveList[0].activeUnitCount, 3);
  EXPECT_FALSE(GameControl::IsGameOver()) << "the brood still walks";
  std::set<int> ids;
  for (UnitCreep* c : Alive()) ids.insert(c->instanceID);
  // The mother was number 1, so her brood receives 2, 3 and 4.
  EXPECT_EQ(ids, (std::set<int>{2, 3, 4})) << "each gets the count after it was added";
  KillAll(Alive());
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

TEST_F(SpawnManagerTest, ALiveBossHoldsBackTheWinUntilItDies) {
  // On a looping path a creep is cleared from its wave on its first lap while it walks on, so the last wave can be
  // cleared with the boss still in the field.
  Vantor::PathTD* ring = MakePath("Ring", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
  ring->loop = true;
  ring->loopPoint = 1;
  // Init runs again because MakePath had already called it before the loop was set.
  ring->Init();
  engine::GameObject* boss = MakeCreepKind("Boss", [](UnitCreep& u) {
    u._isBoss = true;
    // The boss costs no life, so its laps cannot lose the level while the test waits.
    u.lifeCost = 0;
    u.moveSpeed = 4;
  });
  Vantor::SubWave s = Sub(boss, 1, 1);
  // The sub-wave's own path takes the place of the spawner's default path.
  s.path = ring;
  Level(_SpawnMode::WaveCleared, {OneSubWave(s)});
  SpawnManager::Spawn();
  ASSERT_TRUE(RunUntil([&] { return hub.Count("WaveCleared 0") == 1; }, 5));
  RunSeconds(3);
  EXPECT_FALSE(GameControl::IsGameOver()) << "every wave is cleared, but the boss decides";

  UnitCreep* chief = Alive().at(0);
  chief->ApplyDamage(1000);
  EXPECT_FALSE(GameControl::IsGameOver());
  // Unlike the clearing of a last wave, the boss's death does not end the game within the kill;
  // the win comes with the next frame.
  Frames(1);
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

TEST_F(SpawnManagerTest, ALoopingCreepLeavesItsWaveOnceThoughItLapsAgainAndDies) {
  // Counted out on every lap and again at its death, one creep took the counts below zero: the next wave started
  // while it still walked and the waves cleared out of order (0, 2, 1).
  Vantor::PathTD* ring = MakePath("Ring", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
  ring->loop = true;
  ring->loopPoint = 1;
  ring->Init();
  engine::GameObject* lapper = MakeCreepKind("Lapper", [](UnitCreep& u) {
    u.lifeCost = 0;
    u.moveSpeed = 4;
  });
  engine::GameObject* quick = MakeCreepKind("Quick", [](UnitCreep& u) {
    u.lifeCost = 0;
    u.moveSpeed = 10;
  });
  Vantor::SubWave laps = Sub(lapper, 1, 1);
  laps.path = ring;
  Vantor::SubWave slow = Sub(walker, 1, 1);  // still walking when the lapper dies
  SpawnManager* spawner =
      Level(_SpawnMode::WaveCleared, {OneSubWave(laps), OneSubWave(slow), OneSubWave(Sub(quick, 1, 1))});
  SpawnManager::Spawn();
  ASSERT_TRUE(RunUntil([&] { return hub.Count("WaveCleared 0") == 1; }, 5));
  UnitCreep* looping = nullptr;
  // The lapper's wave was cleared on its first lap, so the walker of the next wave may be in the
  // field as well, and the lapper is picked by its name.
  for (UnitCreep* c : Alive())
    if (c->unitName == "Lapper") looping = c;
  ASSERT_NE(looping, nullptr);
  int lifeBefore = GameControl::GetPlayerLife();
  // At 4 units per second this is 12 units of walking on a ring whose sides are 1 to 1.4 long.
  RunSeconds(3);  // several more laps
  looping->ApplyDamage(1000);
  Frames(1);
  // Both the spawner's total and the count of each wave are checked, because a creep counted out
  // twice would lower both.
  EXPECT_GE(spawner->activeUnitCount, 0);
  for (const Vantor::Wave& w : spawner->waveList) EXPECT_GE(w.activeUnitCount, 0) << "wave " << w.waveID;
  EXPECT_EQ(hub.Count("WaveCleared 1"), 0) << "the walker of wave 1 still walks";
  EXPECT_EQ(hub.Count("NewWave 3"), 0) << "wave 2 waits for wave 1";
  EXPECT_EQ(GameControl::GetPlayerLife(), lifeBefore);

  // The walker needs 20 units at 0.5 per second, so 40 seconds, and the quick creep about 2 more.
  // The limit of 60 leaves room for both.
  ASSERT_TRUE(RunUntil([] { return GameControl::IsGameOver(); }, 60));
  std::vector<std::string> cleared;
  for (const std::string& line : hub.lines)
    if (line.rfind("WaveCleared", 0) == 0) cleared.push_back(line);
  EXPECT_EQ(cleared, (std::vector<std::string>{"WaveCleared 0", "WaveCleared 1", "WaveCleared 2"}));
}

TEST_F(SpawnManagerTest, ABossWalkingOffTheEndDoesNotHoldBackTheWin) {
  // It is still marked alive while its arrival is counted; were it to hold the win back, nothing would end the level.
  engine::GameObject* boss = MakeCreepKind("Boss", [](UnitCreep& u) {
    u._isBoss = true;
    u.lifeCost = 1;
    u.moveSpeed = 10;
  });
  Level(_SpawnMode::WaveCleared, {OneSubWave(Sub(boss, 1, 1))});
  SpawnManager::Spawn();
  // The path is 20 units long and the boss walks 10 per second, so it arrives after about 2
  // seconds.
  ASSERT_TRUE(RunUntil([] { return GameControl::IsGameOver(); }, 5));
  EXPECT_TRUE(GameControl::HasPlayerWon());
  // Its arrival still costs the one life, 20 - 1 = 19, although the same arrival wins the level.
  EXPECT_EQ(GameControl::GetPlayerLife(), 19);
}

TEST_F(SpawnManagerTest, ASubWavesOverridesReplaceTheKindsValuesOnlyAboveZero) {
  engine::GameObject* kind = MakeCreepKind("Brute", [](UnitCreep& u) {
    u.defaultHP = u.HP = 80;
    u.defaultShield = u.shield = 5;
    u.moveSpeed = 1;
  });
  struct Case {
    float hp, shield, speed;
    float expectedHP, expectedShield, expectedSpeed;
  };
  // Zero and -1 both mean "keep the kind's value", so health stays at 80, shield at 5 and speed at
  // 1. Only the third case replaces them.
  for (Case c : {Case{0, 0, 0, 80, 5, 1}, Case{-1, -1, -1, 80, 5, 1}, Case{250, 12, 3, 250, 12, 3}}) {
    Vantor::SubWave s = Sub(kind, 1, 1);
    s.overrideHP = c.hp;
    s.overrideShield = c.shield;
    s.overrideMoveSpd = c.speed;
    SpawnManager* spawner = Level(_SpawnMode::Round, {OneSubWave(s)});
    SpawnManager::Spawn();
    Frames(1);
    std::vector<UnitCreep*> alive = Alive();
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_FLOAT_EQ(alive[0]->HP, c.expectedHP) << "overrideHP " << c.hp;
    EXPECT_FLOAT_EQ(alive[0]->shield, c.expectedShield);
    EXPECT_FLOAT_EQ(alive[0]->GetMoveSpeed(), c.expectedSpeed);
    // The creep is put away with its spawner so that the next case finds exactly one creep alive.
    alive[0]->gameObject()->SetActive(false);
    spawner->gameObject()->SetActive(false);
    SpawnManager::instance.reset();
  }
}

TEST_F(SpawnManagerTest, TheSpawnerMakesThePoolsOfItsKindsBeforeTheFirstRelease) {
  engine::LogCapture capture;
  engine::GameObject* spawnling = MakeCreepKind("Spawnling");
  // A kind only an ability calls, and the glow its cast shows: pooled with the level, not at the first cast.
  engine::GameObject* called = MakeCreepKind("Called");
  auto glow = engine::GameObject::CreateTemplate("Glow");
  auto call = engine::GameObject::CreateTemplate("Call");
  // The links to follow run from the mother's first stats entry to the ability, and from there to
  // the creep it calls and the glow it shows. Neither of these stands in a sub-wave.
  auto* ability = call->AddComponent<Unit_Ability>();
  ability->EffectTiming = Unit_Ability::Timing::PeriodicAOE;
  ability->UnitTemplate = called->GetComponent<UnitCreep>();
  ability->EffectUnitTemplate = glow.get();
  engine::GameObject* mother = MakeCreepKind("Mother", [&](UnitCreep& u) {
    u.spawnUponDestroyed = spawnling->GetComponent<UnitCreep>();
    u.spawnUponDestroyedCount = 2;
    u.stats[0].unitAbilities.emplace_back(ability);
  });
  Level(_SpawnMode::Round, {OneSubWave(Sub(mother, 1, 1))});
  // An ID of 0 or more means that the pool exists. The checks come before the first Spawn, so
  // starting the spawner must have made all four.
  EXPECT_GE(Vantor::ObjectPoolManager::GetPoolID(mother), 0);
  EXPECT_GE(Vantor::ObjectPoolManager::GetPoolID(spawnling), 0);
  EXPECT_GE(Vantor::ObjectPoolManager::GetPoolID(called), 0);
  EXPECT_GE(Vantor::ObjectPoolManager::GetPoolID(glow.get()), 0);
  SpawnManager::Spawn();
  KillAll(Alive());
  EXPECT_FALSE(capture.Contains("uninitiated", engine::LogLevel::Warning));
}

TEST_F(SpawnManagerTest, AnEndlessLevelGeneratesWaveAfterWaveAndForgetsClearedOnes) {
  SpawnManager* spawner = MakeSpawner([&](SpawnManager& s) {
    s.spawnMode = _SpawnMode::WaveCleared;
    s.spawnLimit = Vantor::_SpawnLimit::Infinite;
    s.defaultPath = path;
    s.waveList = {OneSubWave(Sub(walker, 1, 1))};  // ignored: endless waves are generated
    Vantor::ProceduralUnitSetting setting;
    setting.unit = walker;
    s.waveGenerator.unitSettingList = {setting};
    // The same number twice, without growth or deviation, pins the count to exactly 2 creeps in
    // every wave.
    s.waveGenerator.unitCount = Vantor::ProceduralVariable(2, 2);
    s.waveGenerator.unitCount.incMultiplier = 0;
    s.waveGenerator.unitCount.devMultiplier = 0;
  });
  Frames(1);
  // The given wave is dropped at the start, and the list stays empty until the first call
  // generates one. The total of -1 stands for a level without a last wave.
  EXPECT_TRUE(spawner->waveList.empty());
  EXPECT_EQ(SpawnManager::GetTotalWaveCount(), -1);
  SpawnManager::Spawn();
  for (int wave = 1; wave <= 4; ++wave) {
    // The wait covers both the new wave's release and the end of its spawning; killing earlier
    // would not clear it.
    ASSERT_TRUE(RunUntil([&] { return Alive().size() == 2 && !spawner->spawning; }, 20)) << "wave " << wave;
    ASSERT_EQ(spawner->waveList.size(), 1u) << "only the wave in the field is kept";
    // The list holds a single wave, but the IDs keep rising, so in an endless level a wave's ID is
    // not its index in the list.
    EXPECT_EQ(spawner->waveList[0].waveID, wave - 1);
    KillAll(Alive());
    EXPECT_EQ(hub.Count("WaveCleared " + std::to_string(wave - 1)), 1);
  }
  EXPECT_EQ(spawner->waveClearedCount, 4);
  EXPECT_FALSE(GameControl::IsGameOver()) << "an endless level is never won by clearing";
}

TEST(ProceduralVariableTest, GrowsWithTheWaveWithinItsBounds) {
  Vantor::ProceduralVariable v;
  // Without deviation the value depends on the wave number alone and can be compared exactly: 6 at
  // wave 1, and held at the upper limit of 50 by wave 60.
  v.devMultiplier = 0;
  EXPECT_FLOAT_EQ(v.GetValueAtWave(1), 6);
  EXPECT_FLOAT_EQ(v.GetValueAtWave(60), 50);
  v.startValue = -10;
  EXPECT_FLOAT_EQ(v.GetValueAtWave(1), 1) << "never below minValue";

  Vantor::ProceduralVariable spread(10, 100);
  // With growth switched off, what remains is the random spread round the start value of 10. The
  // value is drawn 50 times, and each must lie within 2 of it.
  spread.incMultiplier = 0;
  for (int i = 0; i < 50; ++i) {
    float value = spread.GetValueAtWave(3);
    EXPECT_GE(value, 8);
    EXPECT_LE(value, 12);
  }
}

class WaveGeneratorTest : public SpawnManagerTest {
 protected:
  // Both counts are pinned to the given numbers by setting growth and deviation to zero, so what
  // is left to chance is the dealing. Init comes last, after the paths and the unit kinds are
  // filled in.
  Vantor::WaveGenerator Generator(bool similar, float subWaves, float units) {
    Vantor::WaveGenerator generator;
    generator.similarSubWave = similar;
    generator.subWaveCount = Vantor::ProceduralVariable(subWaves, subWaves);
    generator.subWaveCount.incMultiplier = 0;
    generator.subWaveCount.devMultiplier = 0;
    generator.unitCount = Vantor::ProceduralVariable(units, units);
    generator.unitCount.incMultiplier = 0;
    generator.unitCount.devMultiplier = 0;
    // A second path beside the fixture's own lets a test see how sub-waves are spread over paths.
    generator.pathList = {path, MakePath("Other", {{0, 0, 5}, {10, 0, 5}})};
    Vantor::ProceduralUnitSetting setting;
    setting.unit = walker;
    generator.unitSettingList = {setting};
    generator.Init();
    return generator;
  }
};

TEST_F(WaveGeneratorTest, SimilarSubWavesShareTheUnitsAndDropTheRemainder) {
  std::optional<Vantor::Wave> wave = Generator(true, 3, 10).Generate(0);
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->subWaveList.size(), 3u);
  // 10 units over 3 sub-waves give 3 each. The tenth is dropped, so this wave has 9 creeps.
  for (const Vantor::SubWave& s : wave->subWaveList) EXPECT_EQ(s.count, 3);
  EXPECT_EQ(wave->rscGainList, (std::vector<int>{0, 0})) << "one entry per resource type";
}

// Counts from data are bounded before they size anything: a trillion units or 3e8 sub waves must neither overflow
// the conversion nor allocate gigabytes.
TEST_F(WaveGeneratorTest, HugeCountsAreBoundedWithAWarning) {
  engine::LogCapture log;
  std::optional<Vantor::Wave> wave = Generator(false, 3e8f, 1e12f).Generate(0);
  ASSERT_TRUE(wave);
  // Both counts are far above the bound and end at the same limit, and the units dealt still add
  // up to exactly that number.
  EXPECT_EQ(wave->subWaveList.size(), static_cast<size_t>(Vantor::WaveGenerator::kMaxGeneratedCount));
  int total = 0;
  for (const Vantor::SubWave& s : wave->subWaveList) total += s.count;
  EXPECT_EQ(total, Vantor::WaveGenerator::kMaxGeneratedCount);
  EXPECT_TRUE(log.Contains("at most", engine::LogLevel::Warning));
}

TEST_F(WaveGeneratorTest, DealsEveryUnitAndUsesEveryPath) {
  Vantor::WaveGenerator generator = Generator(false, 2, 9);
  // The dealing is random, so the rules are checked over 20 waves and not on a single lucky one.
  for (int waveID = 0; waveID < 20; ++waveID) {
    std::optional<Vantor::Wave> wave = generator.Generate(waveID);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->subWaveList.size(), 2u);
    int total = 0;
    std::set<const Vantor::PathTD*> paths;
    for (const Vantor::SubWave& s : wave->subWaveList) {
      // No sub-wave may come out empty, so with 9 units in two of them the larger can hold at most
      // 8.
      EXPECT_GE(s.count, 1);
      EXPECT_GE(s.interval, 0.25f);
      total += s.count;
      paths.insert(s.path.get());
    }
    // Unlike similar sub-waves, these lose nothing to rounding: the odd ninth unit goes to one of
    // the two.
    EXPECT_EQ(total, 9) << "wave " << waveID;
    EXPECT_EQ(paths.size(), 2u) << "two sub-waves over two paths use both";
    EXPECT_EQ(wave->waveID, waveID);
  }
}

TEST_F(WaveGeneratorTest, WithoutAPathThereIsNoWave) {
  Vantor::WaveGenerator generator = Generator(false, 1, 5);
  // The paths are removed after Init, so Generate has to look at the list when it is called. It
  // answers with no wave at all, not with an empty one.
  generator.pathList.clear();
  EXPECT_FALSE(generator.Generate(0));
}

}  // namespace
}  // namespace level_test
