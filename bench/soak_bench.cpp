// The soak: an endless level played by the greedy player for many waves (VANTOR_SOAK_WAVES, 10,000 for the full
// soak; 40 by default, 10 in the benchmark smoke run). Level01 is made endless: its spawner
// generates every wave, each a little larger, and starts the next as soon as the field is clear; the player builds
// and upgrades through the commands. At a tenth of the waves and at the end it reads the resident memory and the
// counts that must not drift: attackers in play, pools and their objects, hub subscriptions, running routines.
//
// Run it outside CI: VANTOR_SOAK_WAVES=10000 build/release/bench/bench_soak_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/GreedyBot.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/Hints.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Game time runs this many times faster than the frames (each frame still steps at most a third of a second), so
// that ten thousand waves take minutes, not days.
constexpr float kTimeScale = 8;
const char* const kKinds[] = {"DB_Vantor/Creeps/Walker", "DB_Vantor/Creeps/Runner", "DB_Vantor/Creeps/Armoured",
                              "DB_Vantor/Creeps/Flyer"};

long ResidentKiB() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Counts {
  long residentKiB = 0;
  int attackers = 0;
  int pools = 0;
  int pooledObjects = 0;
  int subscriptions = 0;
  int routines = 0;
};

Counts Read(engine::World& world) {
  Counts counts;
  counts.residentKiB = ResidentKiB();
  counts.attackers = static_cast<int>(world.FindObjectsOfType<Vantor::UnitCreep>().size());
  if (Vantor::ObjectPoolManager* pools = Vantor::ObjectPoolManager::instance.get()) {
    counts.pools = static_cast<int>(pools->poolList.size());
    for (const Vantor::Pool& pool : pools->poolList) counts.pooledObjects += pool.TotalCount();
  }
#define VANTOR_COUNT(raise, event, ...) counts.subscriptions += Vantor::Vantor::event.Count();
  VANTOR_HUB_EVENTS(VANTOR_COUNT)
#undef VANTOR_COUNT
  counts.routines = world.scheduler().ActiveCount();
  return counts;
}

// Level01, made endless before its first frame.
void MakeEndless(Vantor::SpawnManager& spawner) {
  spawner.spawnLimit = Vantor::_SpawnLimit::Infinite;
  spawner.spawnMode = Vantor::_SpawnMode::WaveCleared;
  spawner.autoStart = true;
  spawner.autoStartDelay = 1;
  for (const char* kind : kKinds) {
    Vantor::ProceduralUnitSetting setting;
    setting.unit = const_cast<engine::GameObject*>(engine::Resources::Load(kind));
    spawner.waveGenerator.unitSettingList.push_back(setting);
  }
  for (Vantor::PathTD* path : engine::World::current()->FindObjectsOfType<Vantor::PathTD>())
    spawner.waveGenerator.pathList.emplace_back(path);
}

void Record(benchmark::State& state, const std::string& at, const Counts& c) {
  state.counters["rss_KiB_" + at] = static_cast<double>(c.residentKiB);
  state.counters["attackers_" + at] = c.attackers;
  state.counters["pools_" + at] = c.pools;
  state.counters["pooled_" + at] = c.pooledObjects;
  state.counters["subscriptions_" + at] = c.subscriptions;
  state.counters["routines_" + at] = c.routines;
}

void BM_Soak(benchmark::State& state) {
  const char* asked = std::getenv("VANTOR_SOAK_WAVES");
  const int waves = asked ? std::max(10, std::atoi(asked)) : std::getenv("VANTOR_BENCH_SMOKE") ? 10 : 40;
  const int checkpoint = waves / 10;
  for (auto _ : state) {
    engine::Random::Seed(18);
    engine::PlayerPrefs::UseMemoryBackend();
    engine::Audio::UseNullBackend();
    engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
    engine::Resources::Clear();
    Vantor::Vantor::ResetDB();
    Vantor::ResourceManager::lastLevelValueList.clear();
    const Vantor::Hints::OffForRun noCards;  // the bot plays on; nobody would close a tutorial card
    engine::World world(engine::PlatformServices());
    if (!engine::SceneManager::LoadSceneNow("Level01")) {
      state.SkipWithError("Level01 did not load");
      return;
    }
    Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get();
    MakeEndless(*spawner);
    Vantor::GameControl::instance->playerLife = 1 << 30;  // the soak measures memory, not the player
    Vantor::GreedyBot bot;
    world.Step(kFrame);
    engine::Time::SetTimeScale(kTimeScale);
    Counts atCheckpoint;
    long frames = 0;
    const int lifeAtStart = Vantor::GameControl::GetPlayerLife();
    while (spawner->waveClearedCount < waves && !Vantor::GameControl::IsGameOver()) {
      world.Step(kFrame);
      bot.AfterFrame();
      ++frames;
      if (spawner->waveClearedCount == checkpoint && atCheckpoint.residentKiB == 0) atCheckpoint = Read(world);
    }
    const Counts atEnd = Read(world);
    Record(state, "wave" + std::to_string(checkpoint), atCheckpoint);
    Record(state, "wave" + std::to_string(waves), atEnd);
    state.counters["rss_growth_KiB"] = static_cast<double>(atEnd.residentKiB - atCheckpoint.residentKiB);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["life_lost"] = lifeAtStart - Vantor::GameControl::GetPlayerLife();
    state.counters["towers"] = Vantor::GreedyBot::TowersStanding();
    if (Vantor::GameControl::IsGameOver()) state.SkipWithError("the endless level ended");
  }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
