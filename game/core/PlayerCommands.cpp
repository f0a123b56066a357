#include "game/core/PlayerCommands.hpp"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameControl.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

namespace {

constexpr std::array<std::pair<_PlayerCommandKind, const char*>, 6> kKindNames{{
    {_PlayerCommandKind::Build, "Build"},
    {_PlayerCommandKind::Upgrade, "Upgrade"},
    {_PlayerCommandKind::Sell, "Sell"},
    {_PlayerCommandKind::SetTargetPriority, "SetTargetPriority"},
    {_PlayerCommandKind::SetScanAngle, "SetScanAngle"},
    {_PlayerCommandKind::SpawnNextWave, "SpawnNextWave"},
}};

constexpr int kPriorityCount = 5;

std::string Say(const char* english, const char* maori) {
  return PlayerPrefUtil::GetLanguage() == Languages::Language::Maori ? maori : english;
}

std::string Build(const PlayerCommand& command) {
  BuildManager* manager = BuildManager::GetInstance();
  if (!manager || command.tower < 0 || command.tower >= static_cast<int>(manager->towerList.size()))
    return "Invalid build position";
  // No build point chosen is the manager's own refusal.
  if (command.buildPoint < 0) return BuildManager::_BuildTower(manager->towerList[command.tower].get(), nullptr);
  BuildInfo info = BuildManager::CheckBuildPlatform(command.buildPoint, command.tower);
  BuildManager::ClearSampleTower();
  return BuildManager::_BuildTower(manager->towerList[command.tower].get(), &info);
}

// The tower a tower command acts on, or the refusal.
UnitTower* ActiveTower(const PlayerCommand& command, std::string& refusal) {
  UnitTower* tower = PlayerCommands::FindTower(command.tower);
  if (!tower) {
    refusal = PlayerCommands::NoTowerMessage();
    return nullptr;
  }
  // A second construction over a running one would pay or charge twice.
  if (tower->IsInConstruction()) {
    refusal = PlayerCommands::UnderConstructionMessage();
    return nullptr;
  }
  return tower;
}

std::string Upgrade(const PlayerCommand& command) {
  std::string refusal;
  UnitTower* tower = ActiveTower(command, refusal);
  return tower ? tower->Upgrade(command.branch) : refusal;
}

std::string Sell(const PlayerCommand& command) {
  std::string refusal;
  UnitTower* tower = ActiveTower(command, refusal);
  if (!tower) return refusal;
  if (!tower->canBeSold) return PlayerCommands::CannotBeSoldMessage();
  tower->Sell();
  return "";
}

std::string SetTargetPriority(const PlayerCommand& command) {
  UnitTower* tower = PlayerCommands::FindTower(command.tower);
  if (!tower) return PlayerCommands::NoTowerMessage();
  if (command.value < 0 || command.value >= kPriorityCount) return PlayerCommands::BadTargetPriorityMessage();
  tower->targetPriority = static_cast<Unit::_TargetPriority>(command.value);
  return "";
}

std::string SetScanAngle(const PlayerCommand& command) {
  UnitTower* tower = PlayerCommands::FindTower(command.tower);
  if (!tower) return PlayerCommands::NoTowerMessage();
  tower->ChangeScanAngle(command.value);
  return "";
}

// Refuses what the spawner would not take: the interface offers the call only after a wave has finished
// releasing, so a call while one is still arriving (which would pay the bonus for nothing) is refused too.
bool WaveCallAllowed(const SpawnManager& spawner) {
  if (GameControl::IsGameOver()) return false;
  if (spawner.currentWaveID < 0) return true;
  if (spawner.spawning) return false;
  const int waves = static_cast<int>(spawner.waveList.size());
  const bool finite = spawner.spawnLimit == _SpawnLimit::Finite;
  if (finite && spawner.currentWaveID >= waves - 1) return false;
  switch (spawner.spawnMode) {
    case _SpawnMode::Continous:
    case _SpawnMode::WaveCleared: return spawner.allowSkip;
    case _SpawnMode::Round:
      return finite ? spawner.waveList[static_cast<size_t>(spawner.currentWaveID)].cleared : waves == 0;
  }
  return false;
}

std::string SpawnNextWave() {
  SpawnManager* spawner = SpawnManager::instance.get();
  if (!spawner || !WaveCallAllowed(*spawner)) return PlayerCommands::NoWaveToCallMessage();
  SpawnManager::Spawn();
  return "";
}

std::string Perform(const PlayerCommand& command) {
  switch (command.kind) {
    case _PlayerCommandKind::Build: return Build(command);
    case _PlayerCommandKind::Upgrade: return Upgrade(command);
    case _PlayerCommandKind::Sell: return Sell(command);
    case _PlayerCommandKind::SetTargetPriority: return SetTargetPriority(command);
    case _PlayerCommandKind::SetScanAngle: return SetScanAngle(command);
    case _PlayerCommandKind::SpawnNextWave: return SpawnNextWave();
  }
  return "";
}

}  // namespace

PlayerCommand PlayerCommand::BuildAt(int towerIndex, int platformIndex) {
  return {_PlayerCommandKind::Build, towerIndex, platformIndex, 0, 0};
}
PlayerCommand PlayerCommand::Upgrade(int towerInstanceID, int branch) {
  return {_PlayerCommandKind::Upgrade, towerInstanceID, -1, branch, 0};
}
PlayerCommand PlayerCommand::Sell(int towerInstanceID) { return {_PlayerCommandKind::Sell, towerInstanceID, -1, 0, 0}; }
PlayerCommand PlayerCommand::SetTargetPriority(int towerInstanceID, int priority) {
  return {_PlayerCommandKind::SetTargetPriority, towerInstanceID, -1, 0, priority};
}
PlayerCommand PlayerCommand::SetScanAngle(int towerInstanceID, int angle) {
  return {_PlayerCommandKind::SetScanAngle, towerInstanceID, -1, 0, angle};
}

PlayerCommand PlayerCommand::SpawnNextWave() { return {_PlayerCommandKind::SpawnNextWave, -1, -1, 0, 0}; }

std::string PlayerCommands::Execute(const PlayerCommand& command) {
  std::string answer = Perform(command);
  onCommandE.Raise(command, answer);
  return answer;
}

UnitTower* PlayerCommands::FindTower(int instanceID) {
  engine::World* world = engine::World::current();
  if (!world || instanceID < 0) return nullptr;
  for (UnitTower* tower : world->FindObjectsOfType<UnitTower>())
    if (tower->instanceID == instanceID && !tower->isSampleTower && !tower->IsDestroyed() &&
        !tower->gameObject()->destroyRequested())
      return tower;
  return nullptr;
}

const char* PlayerCommands::KindName(_PlayerCommandKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  return "?";
}

std::string PlayerCommands::ToJsonLine(const PlayerCommand& command, int frame) {
  nlohmann::ordered_json line = {{"frame", frame},          {"command", KindName(command.kind)},
                                 {"tower", command.tower},  {"buildPoint", command.buildPoint},
                                 {"branch", command.branch}, {"value", command.value}};
  return line.dump();
}

bool PlayerCommands::FromJsonLine(const std::string& text, PlayerCommand& command, int& frame) {
  nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
  if (!line.is_object() || !line.contains("command") || !line["command"].is_string()) {
    engine::Log::Error("PlayerCommands: not a command line: {}", text);
    return false;
  }
  const std::string name = line["command"].get<std::string>();
  const auto* found = std::find_if(kKindNames.begin(), kKindNames.end(), [&](const auto& k) { return name == k.second; });
  if (found == kKindNames.end()) {
    engine::Log::Error("PlayerCommands: unknown command \"{}\"", name);
    return false;
  }
  auto number = [&line](const char* key, int fallback) {
    return line.contains(key) && line[key].is_number_integer() ? line[key].get<int>() : fallback;
  };
  PlayerCommand read;
  read.kind = found->first;
  read.tower = number("tower", -1);
  read.buildPoint = number("buildPoint", -1);
  read.branch = number("branch", 0);
  read.value = number("value", 0);
  command = read;
  frame = number("frame", 0);
  return true;
}

std::string PlayerCommands::NoTowerMessage() {
  return Say("Select a tower first", "Tīpakohia he pourewa i te tuatahi");
}
std::string PlayerCommands::UnderConstructionMessage() {
  return Say("Tower is still being built", "Kei te hangaia tonutia te pourewa");
}
std::string PlayerCommands::CannotBeSoldMessage() {
  return Say("This tower cannot be sold", "Kāore e taea te hoko atu i tēnei pourewa");
}
std::string PlayerCommands::BadTargetPriorityMessage() {
  return Say("Unknown target priority", "Kāore e mōhiotia tēnei raupapa whāinga");
}
std::string PlayerCommands::NoWaveToCallMessage() {
  return Say("No wave can be called now", "Kāore e taea te karanga i tētahi ngaru ināianei");
}

}  // namespace Vantor
