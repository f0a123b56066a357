#pragma once
#include <string>

#include "app/Commands.hpp"

namespace app {

/// What the default command (no subcommand) plays.
struct PlayOptions {
  std::string scene;  // empty: the game's first scene
  int frames = -1;    // run this many frames, then exit; -1 = until the window closes (or a short demo headless)
};

/// Plays the game: in a window when a display is present and not --headless, otherwise a short headless run.
int Play(const GlobalOptions& options, const PlayOptions& play);

}  // namespace app
