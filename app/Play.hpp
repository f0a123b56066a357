#pragma once
#include <string>

#include "app/Commands.hpp"

namespace engine {
class World;
}

namespace app {

/// What the default command (no subcommand) plays.
struct PlayOptions {
  std::string scene;  // empty: the game's first scene
  int frames = -1;    // run this many frames, then exit; -1 = until the window closes (or a short demo headless)
};

/// Plays the game: in a window when a display is present and not --headless, otherwise a short headless run.
int Play(const GlobalOptions& options, const PlayOptions& play);

/// When the saved progress could not be used (set aside for a fresh store, or not savable at all), tells the player
/// on screen for a while. Call once the first scene has loaded.
void ShowSavedProgressProblem(engine::World& world);

}  // namespace app
