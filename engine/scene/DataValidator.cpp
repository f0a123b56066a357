/*
 * Lists the data folder, sorts the files by path and runs them through the check that fits their
 * kind, gathering the problems in one report. Links and unreadable files only add an error; the
 * others count as scene, template or other file, even when their check fails. A bad file does not
 * stop the run.
 */
#include "engine/scene/DataValidator.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "engine/core/DataFolder.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "engine/scene/Resources.hpp"

namespace engine::DataValidator {
namespace {

bool LooksLikeTemplate(std::string_view text) {
  // Parsed loosely here only to sort the file; the real load reports the problems.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Broken JSON parses to a discarded value, which is not an object, so such a file goes on to
  // CheckJson and is reported there.
  return j.is_object() && (j.contains("components") || j.contains("children"));
}

}  // namespace

ValidationReport Run() {
  ValidationReport report;
  Resources::Clear();
  const std::filesystem::path root = DataFolder::Root();
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    report.errors.push_back({root.string(), "", "is not a folder"});
    return report;
  }

  std::vector<std::pair<std::string, bool>> files;  // data-relative path, is a link
  std::filesystem::recursive_directory_iterator it(root, ec), end;
  // The iterator does not follow directory links by default, so a link is listed but not entered.
  for (; !ec && it != end; it.increment(ec)) {
    const auto& entry = *it;
    std::string relative = entry.path().lexically_relative(root).generic_string();
    std::error_code entryError;
    if (entry.is_symlink(entryError)) files.emplace_back(relative, true);
    else if (entry.is_regular_file(entryError) && entry.path().extension() == ".json") files.emplace_back(relative, false);
  }
  // A listing error ends the loop above, yet the files found so far are still checked.
  if (ec) report.errors.push_back({root.string(), "", "cannot be listed: " + ec.message()});
  std::sort(files.begin(), files.end());

  for (const auto& [file, isLink] : files) {
    if (isLink) {
      report.errors.push_back({file, "", "links are refused in the data folder"});
      continue;
    }
    // True only at the start of the path: scenes/Level01.json is a scene, ui/scenes/A.json is not.
    bool isScene = file.rfind("scenes/", 0) == 0;
    std::string problem;
    std::optional<std::string> text = DataFolder::ReadText(file, &problem);
    if (!text) {
      report.errors.push_back({file, "", problem});
      continue;
    }
    if (isScene) {
      ++report.scenes;
      ObjectLoader loader(file, ObjectLoader::Kind::Scene);
      loader.LoadAll(*text);
      report.errors.insert(report.errors.end(), loader.errors().begin(), loader.errors().end());
    } else if (LooksLikeTemplate(*text)) {
      ++report.templates;
      // Through the cache, so that templates referring to each other are read once and cycles are found.
      std::string path = file.substr(0, file.size() - 5);
      // The path has lost its last five characters, which are sure to be ".json" because only
      // files with that extension were listed.
      if (!Resources::Load(path)) {
        std::vector<DataError> errors = Resources::Errors(path);
        report.errors.insert(report.errors.end(), errors.begin(), errors.end());
      }
    } else {
      ++report.otherFiles;
      std::vector<DataError> errors = ObjectLoader::CheckJson(file, *text);
      report.errors.insert(report.errors.end(), errors.begin(), errors.end());
    }
  }
  return report;
}

}  // namespace engine::DataValidator
