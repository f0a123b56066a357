// Data that would stall or break a level is refused where it is written: each broken copy of the shipped data
// fails `vantor validate` with exit code 1 and a line naming the file and the field, never "0 errors".
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/RunBinary.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

void WriteJson(const fs::path& file, const json& j) {
  std::ofstream out(file);
  out << j.dump(1);
}

// The JSON pointer of the first component of `type` in a scene ({"objects": [...]}) or a template file.
std::string ComponentPointer(const json& file, const std::string& type) {
  auto search = [&type](const json& object, const std::string& at) -> std::string {
    const json& components = object.value("components", json::array());
    for (size_t i = 0; i < components.size(); ++i)
      if (components[i].value("type", "") == type) return at + "/components/" + std::to_string(i);
    return "";
  };
  if (!file.contains("objects")) return search(file, "");
  for (size_t i = 0; i < file["objects"].size(); ++i)
    if (std::string found = search(file["objects"][i], "/objects/" + std::to_string(i)); !found.empty()) return found;
  return "";
}

// Sets `field` (a pointer below the component) of the first `type` component of `file` to `value`; answers the
// start of the line validate is to print: "file: /pointer/of/the/field".
std::string SetField(const fs::path& data, const std::string& file, const std::string& type, const std::string& field,
                     const json& value, const std::string& reported = "") {
  json j = ReadJson(data / file);
  std::string component = ComponentPointer(j, type);
  EXPECT_FALSE(component.empty()) << "no " << type << " in " << file;
  j[json::json_pointer(component + field)] = value;
  WriteJson(data / file, j);
  return file + ": " + component + (reported.empty() ? field : reported);
}

const char* kLevel = "scenes/Level01.json";

// A copy of the shipped data of this process's own, so that builds testing at the same time do not share it.
fs::path CopyOfTheData(const std::string& name) {
  const fs::path data = fs::temp_directory_path() / ("vantor-broken-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::copy(VANTOR_DATA_DIR, data, fs::copy_options::recursive);
  return data;
}

struct BrokenCase {
  const char* name;
  // Breaks the copy of the data in the folder given; answers the start of the line that must report it.
  std::function<std::string(const fs::path& data)> breakData;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenData : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    data_ = CopyOfTheData(GetParam().name);
  }
  void TearDown() override { fs::remove_all(data_); }
  fs::path data_;
};

TEST_P(BrokenData, FailsValidationNamingTheFileAndField) {
  const std::string where = GetParam().breakData(data_);
  const testsupport::ProgramOutcome outcome = testsupport::RunProgram(VANTOR_BINARY, {"validate", data_.string()});
  EXPECT_EQ(outcome.exitCode, 1) << outcome.out << outcome.err;
  EXPECT_NE(outcome.out.find(where + ": "), std::string::npos) << "expected \"" << where << "\" in\n" << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    Classes, BrokenData,
    ::testing::Values(
        BrokenCase{"SpawnModeNotAMode",
                   [](const fs::path& d) { return SetField(d, kLevel, "SpawnManager", "/spawnMode", 99); }},
        BrokenCase{"SpawnModeNegative",
                   [](const fs::path& d) { return SetField(d, kLevel, "SpawnManager", "/spawnMode", -3); }},
        BrokenCase{"SpawnModeFraction",
                   [](const fs::path& d) { return SetField(d, kLevel, "SpawnManager", "/spawnMode", 1.7); }},
        BrokenCase{"SpawnLimitNotALimit",
                   [](const fs::path& d) { return SetField(d, kLevel, "SpawnManager", "/spawnLimit", 7); }},
        BrokenCase{"NegativeSubWaveCount",
                   [](const fs::path& d) {
                     return SetField(d, kLevel, "SpawnManager", "/waveList/0/subWaveList/0/count", -1);
                   }},
        BrokenCase{"NegativeSubWaveInterval",
                   [](const fs::path& d) {
                     return SetField(d, kLevel, "SpawnManager", "/waveList/0/subWaveList/0/interval", -0.5);
                   }},
        BrokenCase{"NegativeWaveDuration",
                   [](const fs::path& d) { return SetField(d, kLevel, "SpawnManager", "/waveList/1/duration", -10); }},
        BrokenCase{"NegativeMoveSpeed",
                   [](const fs::path& d) {
                     return SetField(d, "DB_Vantor/Creeps/Walker.json", "UnitCreep", "/moveSpeed", -2);
                   }},
        BrokenCase{"PathWithoutWaypoints",
                   [](const fs::path& d) { return SetField(d, kLevel, "PathTD", "/wpList", json::array()); }},
        BrokenCase{"SubWaveUnitNotACreep",
                   [](const fs::path& d) {
                     return SetField(d, kLevel, "SpawnManager", "/waveList/0/subWaveList/0/unit",
                                     {{"ref", "PathNorth"}});
                   }},
        BrokenCase{"SubWaveWithoutUnit",
                   [](const fs::path& d) {
                     return SetField(d, kLevel, "SpawnManager", "/waveList/0/subWaveList/0/unit", nullptr);
                   }},
        BrokenCase{"NegativePlayerLife",
                   [](const fs::path& d) { return SetField(d, kLevel, "GameControl", "/playerLife", -1); }},
        BrokenCase{"GeneratorAsksForTooManySubWaves",
                   [](const fs::path& d) {
                     SetField(d, kLevel, "SpawnManager", "/procedurallyGenerateWave", true);
                     return SetField(d, kLevel, "SpawnManager", "/waveGenerator",
                                     {{"subWaveCount", {{"startValue", 3e8}, {"minValue", 3e8}, {"maxValue", 3e8}}},
                                      {"unitSettingList", {{{"unit", {{"template", "DB_Vantor/Creeps/Walker"}}}}}}},
                                     "/waveGenerator/subWaveCount/maxValue");
                   }},
        BrokenCase{"GeneratorWithoutAnEnabledKind",
                   [](const fs::path& d) {
                     SetField(d, kLevel, "SpawnManager", "/spawnLimit", "Infinite");
                     return SetField(
                         d, kLevel, "SpawnManager", "/waveGenerator",
                         {{"unitSettingList",
                           {{{"unit", {{"template", "DB_Vantor/Creeps/Walker"}}}, {"enabled", false}}}}},
                         "/waveGenerator/unitSettingList");
                   }},
        BrokenCase{"FiniteSpawnerWithoutWaves",
                   [](const fs::path& d) { return SetField(d, kLevel, "SpawnManager", "/waveList", json::array()); }},
        BrokenCase{"PerkNamesAMissingTower",
                   [](const fs::path& d) {
                     return SetField(d, "DB_Vantor/PerkDB.json", "PerkDB", "/perkList/0/itemIDList/0", 9999);
                   }},
        BrokenCase{"PerkWaitsForAMissingPerk",
                   [](const fs::path& d) {
                     return SetField(d, "DB_Vantor/PerkDB.json", "PerkDB", "/perkList/0/prereq", {4242},
                                     "/perkList/0/prereq/0");
                   }},
        BrokenCase{"FileTooLarge",
                   [](const fs::path& d) {
                     // Valid JSON, only too big to be read at all.
                     std::ofstream out(d / "DB_Vantor/Huge.json");
                     out << "{\"components\": []" << std::string(17u * 1024 * 1024, ' ') << "}";
                     return std::string("DB_Vantor/Huge.json");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same refusal stops a run before its first frame, instead of a level that stalls until it times out.
TEST(BrokenDataRun, ALevelThatFailsToLoadIsNotRun) {
  const fs::path data = CopyOfTheData("run");
  const std::string where = SetField(data, kLevel, "SpawnManager", "/waveList", json::array());
  const testsupport::ProgramOutcome outcome = testsupport::RunProgram(
      VANTOR_BINARY, {"--data", data.string(), "run", "--level", "Level01", "--max-seconds", "3600"});
  EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
  EXPECT_NE(outcome.err.find(where), std::string::npos) << outcome.err;
  fs::remove_all(data);
}

}  // namespace
