// The `vantor` executable: plays the game, or runs one of its tool commands.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <limits>
#include <string>
#include <iostream>

#include "app/Commands.hpp"
#include "app/NumberChecks.hpp"
#include "app/Play.hpp"
#include "engine/RegisterEngineTypes.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "examples/RegisterExampleTypes.hpp"
#include "game/RegisterGameTypes.hpp"

int main(int argc, char** argv) {
  // Every component type a scene or template may name, before anything loads.
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  examples::RegisterExampleTypes();  // the sample scenes

  CLI::App cli{"Vantor - a tower-defence game of Maori tradition"};
  cli.set_version_flag("--version", std::string("vantor ") + VANTOR_VERSION);
  cli.option_defaults()->always_capture_default();  // every --help shows the defaults
  app::GlobalOptions options;
  options.dataDir = VANTOR_DEFAULT_DATA_DIR;
  app::PlayOptions play;
  int frames = -1;

  cli.add_option("--data", options.dataDir, "Data folder (scenes, tables, art)")->check(CLI::ExistingDirectory);
  cli.add_option("--save-dir", options.saveDir, "Folder of the saved progress (default: the user's data folder)");
  cli.add_flag("--headless", options.headless, "Run without a window");
  cli.add_option("--frames", frames, "Run this many frames, then exit")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()))
      ->default_str("until the window closes; 600 for a headless scene");
  auto* seedOption = cli.add_option("--seed", options.seed, "Seed of the shared random generator")
                         ->check(app::SeedNumber())
                         ->default_str("unseeded");
  cli.add_option("--scene", play.scene, "Scene to start in")->default_str("Screen_Title; Level01 headless");

  int exitCode = 0;
  app::AddPrefsCommand(cli, options, exitCode);
  app::AddRunCommand(cli, options, exitCode);
  app::AddScreenshotCommand(cli, options, exitCode);
  app::AddValidateCommand(cli, options, exitCode);
  app::AddTextsCommand(cli, options, exitCode);
  cli.require_subcommand(0, 1);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and the version answer 0; every usage error is one line and answers 2, whatever CLI11's own code.
    if (e.get_exit_code() == 0) return cli.exit(e);
    std::cerr << "vantor: " << e.what() << " (see vantor --help)\n";
    return 2;
  }
  engine::DataFolder::SetRoot(options.dataDir);
  options.hasSeed = seedOption->count() > 0;
  if (options.hasSeed) engine::Random::Seed(options.seed);

  if (!cli.get_subcommands().empty()) return exitCode;
  // The saved progress; a damaged file is kept aside and the game goes on with a fresh one (see LastOpenProblem).
  engine::PlayerPrefs::OpenDefault(options.saveDir);
  play.frames = frames;
  return app::Play(options, play);
}
