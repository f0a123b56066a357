// The game's enumerations are written by name in data ("spawnMode": "Continous"); the numbers of files written
// before the names still load.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/Fields.hpp"
#include "game/core/GameControl.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/SpawnManager.hpp"

namespace {

template <class T>
std::vector<engine::FieldError> Load(const char* text, T& component) {
  std::vector<engine::FieldError> errors;
  engine::Fields::LoadObject(nlohmann::json::parse(text), "", component, errors, {});
  return errors;
}

TEST(GameEnumNames, EachLoadsByNameOrNumber) {
  for (const char* text : {R"({"gameState": "Pause"})", R"({"gameState": 1})"}) {
    Vantor::GameControl control;
    EXPECT_TRUE(Load(text, control).empty()) << text;
    EXPECT_EQ(control.gameState, Vantor::_GameState::Pause) << text;
  }
  for (const char* text : {R"({"creepType": "Defense", "targetPriority": "Toughest"})",
                           R"({"creepType": 3, "targetPriority": 2})"}) {
    Vantor::UnitCreep creep;
    EXPECT_TRUE(Load(text, creep).empty()) << text;
    EXPECT_EQ(creep.type, Vantor::_CreepType::Defense) << text;
    EXPECT_EQ(creep.targetPriority, Vantor::Unit::_TargetPriority::Toughest) << text;
  }
  // An endless spawner needs a creep kind to generate from (a rule of its own, not what this test is about).
  for (const char* text : {R"({"spawnMode": "Round", "spawnLimit": "Infinite", "waveGenerator": {"unitSettingList":
                                [{"unit": {"template": "DB_Vantor/Creeps/Walker"}}]}})",
                           R"({"spawnMode": 2, "spawnLimit": 1, "waveGenerator": {"unitSettingList":
                                [{"unit": {"template": "DB_Vantor/Creeps/Walker"}}]}})"}) {
    Vantor::SpawnManager spawner;
    EXPECT_TRUE(Load(text, spawner).empty()) << text;
    EXPECT_EQ(spawner.spawnMode, Vantor::_SpawnMode::Round) << text;
    EXPECT_EQ(spawner.spawnLimit, Vantor::_SpawnLimit::Infinite) << text;
  }
}

TEST(GameEnumNames, AMisspelledNameIsAnErrorNamingTheGamesOwnSpellings) {
  Vantor::SpawnManager spawner;
  std::vector<engine::FieldError> errors = Load(R"({"spawnMode": "Continuous", "waveList": [{}]})", spawner);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].pointer, "/spawnMode");
  EXPECT_EQ(errors[0].message, "expected one of Continous, WaveCleared, Round");
}

}  // namespace
