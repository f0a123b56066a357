#pragma once
// Subcommands of the `vantor` executable. Each lives in its own file; main.cpp adds them, in its one list.
#include <CLI/CLI.hpp>

#include <string>

namespace app {

/// Options every command sees (set by the top-level flags).
struct GlobalOptions {
  std::string dataDir;   // the data folder (--data)
  std::string saveDir;   // where the persistent store lives (--save-dir); empty = the user's data folder
  bool headless = false; // no window even when a display is present
  bool hasSeed = false;
  uint64_t seed = 0;
};

// Each adds its subcommand to `parent`; the callback it installs runs the command and stores its exit code in
// `exitCode`. `options` and `exitCode` must outlive the parse (main's own locals).
/// `prefs`: read and edit the saved progress (PrefsCommand.cpp).
void AddPrefsCommand(CLI::App& parent, const GlobalOptions& options, int& exitCode);
/// `run`: play a level with nobody building (RunCommand.cpp).
void AddRunCommand(CLI::App& parent, const GlobalOptions& options, int& exitCode);
/// `screenshot`: render a scene off screen (ScreenshotCommand.cpp).
void AddScreenshotCommand(CLI::App& parent, const GlobalOptions& options, int& exitCode);
/// `texts check`: lay out every menu and info-table text and list those that do not fit (TextsCommand.cpp).
void AddTextsCommand(CLI::App& parent, const GlobalOptions& options, int& exitCode);
/// `validate`: load every file of a data folder and report every error (ValidateCommand.cpp).
void AddValidateCommand(CLI::App& parent, const GlobalOptions& options, int& exitCode);

}  // namespace app
