// `vantor run`: plays a level headless with nobody building, taking only the player's part of the wave calls, and
// reports how it ended. The same seed gives the same trace, byte for byte: every frame is the same fixed length and
// the wall clock only paces the loop (--speed), it never reaches the game.
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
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
#include "game/core/GreedyBot.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ReplayLog.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/ui/Hints.hpp"
#include "game/units/Unit.hpp"
#if __has_include("game/towers/UnitTower.hpp")
#include "game/towers/BuildManager.hpp"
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

namespace {

std::string ReadWholeFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// Reads and checks a recording against the run asked for; false with the reason logged.
bool LoadReplay(const RunOptions& options, bool seeded, uint64_t seed, Vantor::ReplayLog::Recording& recording) {
  bool opened = false;
  const std::string text = ReadWholeFile(options.replay, opened);
  if (!opened) {
    engine::Log::Error("cannot read the replay {}", options.replay);
    return false;
  }
  std::string error;
  if (!Vantor::ReplayLog::Read(text, recording, error)) {
    engine::Log::Error("the replay {} is refused: {}", options.replay, error);
    return false;
  }
  const Vantor::ReplayLog::Header& header = recording.header;
  if (header.level != options.level) {
    engine::Log::Error("the replay {} is of level {}, not {}", options.replay, header.level, options.level);
    return false;
  }
  if (header.version != VANTOR_VERSION) {
    engine::Log::Error("the replay {} was recorded by vantor {}; this is vantor {}", options.replay, header.version,
                       VANTOR_VERSION);
    return false;
  }
  if (seeded && header.seed != seed) {
    engine::Log::Error("the replay {} was recorded with seed {}, not {}", options.replay,
                       header.seed ? std::to_string(*header.seed) : "none", seed);
    return false;
  }
  return true;
}

// Plays a recording's commands back after the frames they were taken after. A refusal is a divergence: the run
// stops there with the frame and the message.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(const Vantor::ReplayLog::Recording& recording) : recording_(recording) {}

  /// False (and the reason logged) once a command is refused.
  bool AfterFrame() {
    const long frame = engine::Time::frameCount();
    const auto& entries = recording_.entries;
    for (; next_ < entries.size() && entries[next_].frame <= frame; ++next_) {
      const Vantor::ReplayLog::Entry& entry = entries[next_];
      const std::string refusal = Vantor::PlayerCommands::Execute(entry.command);
      if (!refusal.empty()) {
        engine::Log::Error("replay stopped at frame {}: {} was refused: {}", frame,
                           Vantor::PlayerCommands::ToJsonLine(entry.command, entry.frame), refusal);
        return false;
      }
    }
    return true;
  }
  /// False (logged) when the run did not end where the recorded one did.
  bool EndedAsRecorded(long frames) const {
    if (next_ < recording_.entries.size()) {
      engine::Log::Error("replay: the run ended at frame {} before the command of frame {}", frames,
                         recording_.entries[next_].frame);
      return false;
    }
    if (frames != recording_.frames) {
      engine::Log::Error("replay: the run ended at frame {}, the recorded one at frame {}", frames, recording_.frames);
      return false;
    }
    return true;
  }
  int replayed() const { return static_cast<int>(next_); }

 private:
  const Vantor::ReplayLog::Recording& recording_;
  size_t next_ = 0;
};

// Writes every command the game took, with its frame, between the recording's header and end lines.
class CommandRecorder {
 public:
  explicit CommandRecorder(engine::OutputFile& file) : file_(file) {
    Vantor::PlayerCommands::onCommandE.Subscribe(owner_, [this](const Vantor::PlayerCommand& command,
                                                                const std::string& answer) {
      // A refused command changed nothing, so the replay does not need it.
      if (answer.empty()) Line(writer_.Command(command, static_cast<int>(engine::Time::frameCount())));
    });
  }
  ~CommandRecorder() { Vantor::PlayerCommands::onCommandE.Unsubscribe(owner_); }

  void Header(const Vantor::ReplayLog::Header& header) { Line(writer_.Header(header)); }
  void End(long frames) { Line(writer_.End(frames)); }

 private:
  void Line(const std::string& line) {
    file_.Write(line);
    file_.Write("\n");
  }
  engine::Object owner_;
  engine::OutputFile& file_;
  Vantor::ReplayLog::Writer writer_;
};

json BotReport(const Vantor::GreedyBot& bot) {
  const Vantor::GreedyBot::Tally& tally = bot.tally();
  json actions = json::object();
  for (const auto& [kind, count] : tally.actions) actions[kind] = count;
  return {{"actions", actions},
          {"refused", tally.refused},
          {"resourcesSpent", tally.spent},
          {"towersStanding", Vantor::GreedyBot::TowersStanding()},
          {"towersByKind", Vantor::GreedyBot::TowersStandingByKind()}};
}

// Whether the level's build list holds a tower of `kind`.
bool LevelOffersKind(const std::string& kind) {
  const Vantor::BuildManager* manager = Vantor::BuildManager::GetInstance();
  if (!manager) return false;
  for (const engine::Ref<Vantor::UnitTower>& tower : manager->towerList)
    if (tower && Vantor::GreedyBot::KindOf(*tower) == kind) return true;
  return false;
}

// Opens `path` for writing; false with the reason logged.
bool OpenOutput(engine::OutputFile& file, const std::string& path, const char* what) {
  if (file.Open(path)) return true;
  engine::Log::Error("cannot write the {} file {}: {}", what, path, file.error());
  return false;
}

bool CloseOutput(engine::OutputFile* file, const std::string& path, const char* what) {
  if (!file || file->Close()) return true;
  engine::Log::Error("cannot write the {} file {}: {}", what, path, file->error());
  return false;
}

}  // namespace

int RunLevel(const GlobalOptions& global, const RunOptions& options, bool seeded, uint64_t seed) {
  engine::DataFolder::SetRoot(global.dataDir);
  Vantor::ReplayLog::Recording recording;
  double maxSeconds = options.maxSeconds;
  const bool replaying = !options.replay.empty();
  if (replaying) {
    if (!LoadReplay(options, seeded, seed, recording)) return 1;
    seeded = recording.header.seed.has_value();
    seed = recording.header.seed.value_or(0);
    maxSeconds = recording.header.maxSeconds;
  }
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
    if (!OpenOutput(*traceFile, options.trace, "trace")) return 1;
  }
  std::unique_ptr<engine::OutputFile> recordFile;
  if (!options.record.empty()) {
    recordFile = std::make_unique<engine::OutputFile>();
    if (!OpenOutput(*recordFile, options.record, "record")) return 1;
  }

  engine::Audio::UseNullBackend();
  // Nobody is at the screen to close a tutorial card, and an open one stops game time: none opens in this run, the
  // recorded one or its replay alike, and the player's hint setting stays as stored.
  const Vantor::Hints::OffForRun noCards;
  engine::World world{engine::PlatformServices()};
  int exitCode = 0;
  {
    RunWatcher watcher(traceFile.get());
    std::optional<CommandRecorder> recorder;
    if (recordFile) {
      recorder.emplace(*recordFile);
      recorder->Header({options.level, VANTOR_VERSION, seeded ? std::optional<uint64_t>(seed) : std::nullopt,
                        maxSeconds});
    }
    if (!engine::SceneManager::LoadSceneNow(options.level)) {
      // The scene loader has said why, in one line.
      return 1;
    }
    if (!Vantor::SpawnManager::instance) {
      engine::Log::Error("the level \"{}\" has no SpawnManager", options.level);
      return 1;
    }

    if (!options.onlyTower.empty() && !LevelOffersKind(options.onlyTower)) {
      engine::Log::Error("the level \"{}\" offers no tower of the kind \"{}\"", options.level, options.onlyTower);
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

    // One player at the controls: the scripted one, a recording, or nobody (who only takes the wave calls).
    std::optional<Vantor::GreedyBot> bot;
    std::optional<ReplayPlayer> replayer;
    std::optional<WaveCaller> caller;
    if (!options.bot.empty()) bot.emplace(Vantor::GreedyBot::kThinkEvery, options.onlyTower);
    else if (replaying) replayer.emplace(recording);
    else caller.emplace();
    bool diverged = false;
    do {
      step();
      if (bot) bot->AfterFrame();
      else if (replayer) diverged = !replayer->AfterFrame();
      else caller->AfterFrame();
    } while (!diverged && !Vantor::GameControl::IsGameOver() && engine::Time::time() < maxSeconds);
    if (diverged || (replayer && !replayer->EndedAsRecorded(frames))) exitCode = 1;
    if (recorder) recorder->End(frames);

    Vantor::SpawnManager* spawner = Vantor::SpawnManager::instance.get();
    bool over = Vantor::GameControl::IsGameOver();
    int life = Vantor::GameControl::GetPlayerLife();
    std::string player = bot        ? "greedy bot: builds, upgrades, rallies and casts through the player's commands"
                         : replayer ? "replay: the recorded commands at their frames"
                                    : "nobody: no towers are built and no abilities cast";
    if (bot && !options.onlyTower.empty()) player += "; builds only " + options.onlyTower;
    json summary = {
        {"level", options.level},
        {"player", player},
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
    if (bot) summary["bot"] = BotReport(*bot);
    if (replayer) summary["commandsReplayed"] = replayer->replayed();
    std::cout << (options.json ? summary.dump() : summary.dump(2)) << std::endl;
  }
  // A full disk shows at the flush or the close: a file cut short is a failed run, not a quiet success.
  if (!CloseOutput(traceFile.get(), options.trace, "trace")) exitCode = 1;
  if (!CloseOutput(recordFile.get(), options.record, "record")) exitCode = 1;
  return exitCode;
}

}  // namespace app

void app::AddRunCommand(CLI::App& parent, const app::GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<app::RunOptions>();
  CLI::App* run = parent.add_subcommand(
      "run",
      "Play a level headless (nobody building, the scripted player, or a recording) and print how it ended (JSON). "
      "The run keeps its progress in memory; "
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
  CLI::Option* botOption =
      run->add_option("--bot", options->bot, "Let a scripted player play: greedy (builds and upgrades for the most "
                                            "damage along the paths per resource)")
          ->check(CLI::IsMember({"greedy"}));
  run->add_option("--only-tower", options->onlyTower,
                  "With --bot: the one tower kind the bot may build, by the name of its line (Pa_Forest, Pa_Rock, "
                  "Pa_Poison, Pa_Wind, Whare_Toa, ...)")
      ->needs(botOption);
  run->add_option("--record", options->record,
                  "Write every command the game took, with its frame, the seed, level and version (JSON lines)");
  run->add_option("--replay", options->replay,
                  "Play back a file written by --record (its seed and time limit rule); the trace comes out the same")
      ->excludes(botOption);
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
