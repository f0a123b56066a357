#pragma once
// Playing a level with nobody at the controls: the headless run of `vantor run` (also what plain `vantor` does
// without a display), and the player's part of the wave calls, which the window uses too until the in-level
// interface has its buttons.
#include <cstdint>
#include <string>

#include "app/Commands.hpp"
#include "engine/core/Object.hpp"

namespace app {

struct RunOptions {
  std::string level;
  bool headless = false;
  uint64_t seed = 0;
  double speed = 0;  // 0: as fast as the machine allows
  std::string trace;
  bool json = false;
  double maxSeconds = 3600;
  std::string bot;     // "greedy": the scripted player plays; empty: nobody builds
  std::string onlyTower;  // with a bot: the one tower kind it may build ("Pa_Rock"); empty: any
  std::string record;  // write every command the game took to this file (JSON lines)
  std::string replay;  // play the commands of this recording instead of a player
};

/// Plays `options.level` headless until game over or maxSeconds of game time, then prints the summary JSON on
/// stdout. Nobody builds unless `options.bot` names the scripted player or `options.replay` a recording (whose seed
/// and time limit then rule). Seeds the shared generator with `seed` when `seeded`. Answers the exit code: 0, or 1
/// (with a message on stderr) when the level cannot be loaded, has no spawner, a file cannot be written, or the
/// recording is refused or a command of it is refused at its frame.
int RunLevel(const GlobalOptions& global, const RunOptions& options, bool seeded, uint64_t seed);

/// Presses start when the level does not start by itself, and calls the next wave whenever the spawner announces
/// that it may be called (OnEnableSpawn) in Round mode. Listens to the hub while it lives.
class WaveCaller {
 public:
  /// Make it after the level has loaded and before its first frame.
  WaveCaller();
  ~WaveCaller();
  WaveCaller(const WaveCaller&) = delete;
  WaveCaller& operator=(const WaveCaller&) = delete;

  /// Call after every frame. The first call after a level's spawner has started (it reads its waves in its first
  /// frame) presses start; later calls make the pending Round call, if any. A level loaded later is started too.
  void AfterFrame();

 private:
  engine::Object owner_;         // the subscriber identity
  engine::ObjectId known_;       // the spawner of the level in play
  engine::ObjectId startedFor_;  // the spawner start was pressed for
  bool callPending_ = false;
};

}  // namespace app
