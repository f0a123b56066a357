// `vantor validate [DIR]`: loads every scene, template and table of a data folder and reports every problem found,
// one line each ("file: /json/pointer: problem"). Exit code 1 if there is any.
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/Commands.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/DataValidator.hpp"
#include "game/core/TableReferences.hpp"

namespace {
// "1 scene", "2 scenes".
std::string Count(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

void app::AddValidateCommand(CLI::App& parent, const app::GlobalOptions& options, int& exitCode) {
  auto* command = parent.add_subcommand("validate", "Load every scene, template and table; report every error");
  auto folder = std::make_shared<std::string>();
  command->add_option("DIR", *folder, "Data folder to check (default: the --data folder)")
      ->check(CLI::ExistingDirectory);
  command->preparse_callback([](size_t) { engine::Log::SetConsolePrefix("vantor validate"); });
  command->callback([&options, &exitCode, folder] {
    engine::DataFolder::SetRoot(folder->empty() ? options.dataDir : *folder);
    // The report below says everything once; the loaders' own log lines would repeat it.
    engine::Log::SetConsoleEnabled(false);
    engine::ValidationReport report = engine::DataValidator::Run();
    for (engine::DataError& error : Vantor::CheckTableReferences()) report.errors.push_back(std::move(error));
    engine::Log::SetConsoleEnabled(true);
    for (const engine::DataError& error : report.errors) std::cout << error.ToString() << "\n";
    std::cout << engine::DataFolder::Root().string() << ": " << Count(report.scenes, "scene", "scenes") << ", "
              << Count(report.templates, "template", "templates") << ", "
              << Count(report.otherFiles, "other file", "other files") << "; "
              << Count(report.errors.size(), "error", "errors") << "\n";
    exitCode = report.errors.empty() ? 0 : 1;
  });
}
