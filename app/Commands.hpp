#pragma once
// Subcommands of the `vantor` executable. Each lives in its own file and registers itself with
// VANTOR_COMMAND, so adding one never touches main.cpp.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace app {

/// Options every command sees (set by the top-level flags).
struct GlobalOptions {
  std::string dataDir;   // the data folder (--data)
  std::string saveDir;   // where the persistent store lives (--save-dir); empty = the user's data folder
  bool headless = false; // no window even when a display is present
  bool hasSeed = false;
  uint64_t seed = 0;
};

/// Adds a subcommand to `parent`; the callback it installs runs the command and stores its exit code.
using CommandSetup = std::function<void(CLI::App& parent, const GlobalOptions& options, int& exitCode)>;

std::vector<CommandSetup>& CommandSetups();

struct CommandRegistration {
  explicit CommandRegistration(CommandSetup setup) { CommandSetups().push_back(std::move(setup)); }
};

}  // namespace app

#define VANTOR_COMMAND_CONCAT2(a, b) a##b
#define VANTOR_COMMAND_CONCAT(a, b) VANTOR_COMMAND_CONCAT2(a, b)
/// Registers a subcommand: VANTOR_COMMAND([](CLI::App& parent, const app::GlobalOptions& o, int& code) {...});
#define VANTOR_COMMAND(setup) \
  static const app::CommandRegistration VANTOR_COMMAND_CONCAT(vantorCommand_, __LINE__)(setup)
