#pragma once
// A data folder like the real one whose hand-made levels (Level01, Level02) hold nothing back: no tutorial cards, no
// gates, every tower and ability of the tables offered. The tests of towers, mazes, abilities and items use these
// two levels' layouts as a test bed for the whole roster; the levels as a player meets them are tested on the real
// folder. The folder is made once per process in the temporary folder: a copy of the real one (the data folder
// follows no links), the two scenes rewritten; it is removed at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

inline std::filesystem::path& OpenLevelsFolder() {
  static std::filesystem::path folder;
  return folder;
}

inline void OpenLevel(const std::filesystem::path& from, const std::filesystem::path& to) {
  nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(from));
  nlohmann::ordered_json kept = nlohmann::ordered_json::array();
  for (nlohmann::ordered_json& object : scene["objects"]) {
    if (object.value("name", "") == "Tutorials" || object.value("name", "") == "Gates") continue;
    for (nlohmann::ordered_json& component : object["components"]) {
      component.erase("unavailableTowerIDList");
      if (component.value("type", "") == "AbilityManager") component.erase("unavailableIDList");
    }
    kept.push_back(object);
  }
  scene["objects"] = kept;
  std::ofstream(to) << scene.dump(1);
}

/// The open copy of `realRoot` (the real data folder), made at the first call.
inline std::string OpenLevelsData(const std::string& realRoot) {
  namespace fs = std::filesystem;
  fs::path& folder = OpenLevelsFolder();
  if (!folder.empty()) return folder.string();
  folder = fs::temp_directory_path() / ("vantor-open-levels-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::copy(realRoot, folder, fs::copy_options::recursive);
  for (const char* name : {"Level01.json", "Level02.json"})
    OpenLevel(fs::path(realRoot) / "scenes" / name, folder / "scenes" / name);
  std::atexit([] { std::filesystem::remove_all(OpenLevelsFolder()); });
  return folder.string();
}

}  // namespace testsupport
