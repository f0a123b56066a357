// `vantor run`: plays a level headless with nobody building, taking only the player's part of the wave calls, and
// reports how it ended. The same seed gives the same trace, byte for byte: every frame is the same fixed length and
// the wall clock only paces the loop (--speed), it never reaches the game.
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Commands.hpp"
#include "app/NumberChecks.hpp"
#include "app/LevelRun.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/core/FileWrite.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/abilities/Ability.hpp"
#include "game/abilities/Perk.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/units/Unit.hpp"
#if __has_include("game/towers/UnitTower.hpp")
#include "game/towers/UnitTower.hpp"
#define VANTOR_RUN_HAS_TOWERS 1
#endif

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using json = nlohmann::ordered_json;  // keys in the order written: the summary and trace read top down

json Arg(const Vantor::Unit* unit) {
  if (!unit) return nullptr;
  return {{"id", unit->instanceID}, {"name", unit->unitName}};
}
json Arg(const Vantor::VantorItem* item) {
  if (!item) return nullptr;
  return {{"id", item->ID}, {"name", item->name}};
}
#ifdef VANTOR_RUN_HAS_TOWERS
json Arg(const Vantor::UnitTower* tower) { return Arg(static_cast<const Vantor::Unit*>(tower)); }
#else
json Arg(const Vantor::UnitTower* tower) { return tower ? json("tower") : json(nullptr); }
#endif
json Arg(const std::string& text) { return text; }
json Arg(const std::vector<int>& list) { return list; }
json Arg(int value) { return value; }
json Arg(float value) { return value; }
json Arg(bool value) { return value; }

// Listens to every hub event for the length of the run: counts what the summary needs and writes the trace.
class RunWatcher {
 public:
  explicit RunWatcher(engine::OutputFile* trace) : trace_(trace) {
    using V = Vantor::Vantor;
    // With a trace, every hub event goes into it under the name of its raise operation. Without one nothing
    // listens for the lines, so none are built (each would allocate its JSON on every event).
    if (trace_) {
#define VANTOR_WATCH(raise, event, ...) Watch(V::event, #raise);
      VANTOR_HUB_EVENTS(VANTOR_WATCH)
#undef VANTOR_WATCH
    }
    V::onNewWaveE.Subscribe(owner_, [this](int) { ++wavesStarted; });
    V::onCreepDestroyedE.Subscribe(owner_, [this](Vantor::UnitCreep*) { ++creepsKilled; });
    V::onCreepDestinationE.Subscribe(owner_, [this](Vantor::UnitCreep*) { ++creepsArrived; });
  }
  ~RunWatcher() { Vantor::Vantor::UnsubscribeAll(owner_); }

  int wavesStarted = 0;
  int creepsKilled = 0;
  int creepsArrived = 0;

 private:
  template <class... A>
  void Watch(engine::Event<A...>& event, const char* name) {
    event.Subscribe(owner_, [this, name](A... args) { Write(name, json::array({Arg(args)...})); });
  }
  void Write(const char* name, json args) {
    json line = {{"frame", engine::Time::frameCount()}, {"time", engine::Time::time()}, {"event", name},
                 {"args", std::move(args)}};
    trace_->Write(line.dump());
    trace_->Write("\n");
  }

  engine::Object owner_;  // the subscriber identity; the handlers die with it
  engine::OutputFile* trace_;
};

}  // namespace

WaveCaller::WaveCaller() {
  if (Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get()) known_ = spawner->id();
  Vantor::Vantor::onEnableSpawnE.Subscribe(owner_, [this] { callPending_ = true; });
}

WaveCaller::~WaveCaller() { Vantor::Vantor::UnsubscribeAll(owner_); }

void WaveCaller::AfterFrame() {
  Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get();
  bool call = std::exchange(callPending_, false);
  if (!spawner || Vantor::GameControl::IsGameOver()) return;
  if (spawner->id() != known_) {
    // A level loaded during that frame: its spawner reads its waves in the next frame, only then can start be
    // pressed.
    known_ = spawner->id();
    return;
  }
  if (known_ != startedFor_) {
    startedFor_ = known_;
    if (!spawner->autoStart) Vantor::PlayerCommands::Execute(Vantor::PlayerCommand::SpawnNextWave());
    return;
  }
  // Only Round waits for the player; in the other modes the offer is of an early call, which nobody takes.
  if (call && spawner->spawnMode == Vantor::_SpawnMode::Round)
    Vantor::PlayerCommands::Execute(Vantor::PlayerCommand::SpawnNextWave());
}

int RunLevel(const GlobalOptions& global, const RunOptions& options, bool seeded, uint64_t seed) {
  engine::DataFolder::SetRoot(global.dataDir);
  if (seeded) engine::Random::Seed(seed);
  // A tool run must not touch the player's saved progress (stars, Pounamu) unless it is given a folder of its own.
  if (global.saveDir.empty()) {
    engine::PlayerPrefs::UseMemoryBackend();
  } else {
    engine::PlayerPrefs::OpenDefault(global.saveDir);  // a problem is logged, and the run goes on with a fresh store
  }

  std::unique_ptr<engine::OutputFile> traceFile;
  if (!options.trace.empty()) {
    traceFile = std::make_unique<engine::OutputFile>();
    if (!traceFile->Open(options.trace)) {
      engine::Log::Error("cannot write the trace file {}: {}", options.trace, traceFile->error());
      return 1;
    }
  }

  engine::Audio::UseNullBackend();
  engine::World world{engine::PlatformServices()};
  int exitCode = 0;
  {
    RunWatcher watcher(traceFile.get());
    if (!engine::SceneManager::LoadSceneNow(options.level)) {
      // The scene loader has said why, in one line.
      return 1;
    }
    if (!Vantor::SpawnManager::instance) {
      engine::Log::Error("the level \"{}\" has no SpawnManager", options.level);
      return 1;
    }

    auto wallStart = std::chrono::steady_clock::now();
    long frames = 0;
    auto step = [&] {
      world.Step(kFrame);
      ++frames;
      if (options.speed > 0) {
        auto due = wallStart + std::chrono::duration<double>(frames * kFrame / options.speed);
        std::this_thread::sleep_until(due);
      }
    };

    WaveCaller caller;
    do {
      step();
      caller.AfterFrame();
    } while (!Vantor::GameControl::IsGameOver() && engine::Time::time() < options.maxSeconds);

    Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get();
    bool over = Vantor::GameControl::IsGameOver();
    int life = Vantor::GameControl::GetPlayerLife();
    json summary = {
        {"level", options.level},
        {"player", "nobody: no towers are built and no abilities cast"},
        {"outcome", !over ? "timeout" : Vantor::GameControl::HasPlayerWon() ? "won" : "lost"},
        {"stars", Vantor::GameControl::GetStarsEarned()},
        {"lifeLeft", life},
        {"wavesStarted", watcher.wavesStarted},
        {"wavesCleared", spawner ? spawner->waveClearedCount : 0},
        {"creepsSpawned", spawner ? spawner->totalSpawnCount : 0},
        {"creepsKilled", watcher.creepsKilled},
        {"creepsArrived", watcher.creepsArrived},
        {"gameSeconds", engine::Time::time()},
        {"frames", frames},
    };
    std::cout << (options.json ? summary.dump() : summary.dump(2)) << std::endl;
  }
  // A full disk shows at the flush or the close: a trace cut short is a failed run, not a quiet success.
  if (traceFile && !traceFile->Close()) {
    engine::Log::Error("cannot write the trace file {}: {}", options.trace, traceFile->error());
    return 1;
  }
  return exitCode;
}

}  // namespace app

void app::AddRunCommand(CLI::App& parent, const app::GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<app::RunOptions>();
  CLI::App* run = parent.add_subcommand(
      "run",
      "Play a level with nobody building and print how it ended (JSON). The run keeps its progress in memory; "
      "with --save-dir DIR before `run` it reads and writes the store in DIR instead");
  run->add_option("--level", options->level, "Level scene to play, e.g. Level01")->required();
  run->add_flag("--headless", options->headless, "Run without a window (the run always does)");
  CLI::Option* seedOption = run->add_option("--seed", options->seed, "Seed of the shared random generator")
                                ->check(app::SeedNumber())
                                ->default_str("unseeded");
  run->add_option("--speed", options->speed,
                  "Pace the run at this many times real time (more fixed frames per second, never longer ones); "
                  "without it the run goes as fast as it can")
      ->check(app::FiniteIn(0.01, 1000))
      ->default_str("as fast as it can");
  run->add_option("--trace", options->trace, "Write every hub event to this file, one JSON line each");
  run->add_flag("--json", options->json, "Print the summary as one line of JSON");
  run->add_option("--max-seconds", options->maxSeconds, "Stop after this much game time (outcome \"timeout\")")
      ->check(app::FiniteIn(0.001, 1e7));
  CLI::App* root = &parent;
  run->preparse_callback([](size_t) { engine::Log::SetConsolePrefix("vantor run"); });
  run->callback([root, &global, &exitCode, options, seedOption] {
    // Top-level options are parsed already; main seeds only after every callback, so the run seeds itself.
    CLI::Option* rootSeed = root->get_option("--seed");
    bool seeded = seedOption->count() > 0 || rootSeed->count() > 0;
    uint64_t seed = seedOption->count() > 0 ? options->seed : global.seed;
    exitCode = app::RunLevel(global, *options, seeded, seed);
  });
}
