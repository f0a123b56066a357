/*
 * Carries out player commands, each a plain record of numbers, and answers with an empty string or
 * the text of the refusal. Execute passes the record to Perform, which picks a helper by kind; the
 * helper looks up its tower, ability, barracks or spawner afresh, checks the request and then
 * acts. Afterwards Execute raises onCommandE with the command and the answer. The factory
 * functions fill the records, and ToJsonLine and FromJsonLine turn them into single lines of text
 * and back, with kinds written by name.
 */
#include "game/core/PlayerCommands.hpp"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/Disable_Abilites.hpp"
#include "game/ui/Disable_BackPack.hpp"

namespace Vantor {

namespace {

// Read in both directions, by KindName and FromJsonLine. A new kind needs an entry here and a
// larger array size; without one it is written as "?", which FromJsonLine rejects.
constexpr std::array<std::pair<_PlayerCommandKind, const char*>, 13> kKindNames{{
    {_PlayerCommandKind::Build, "Build"},
    {_PlayerCommandKind::Upgrade, "Upgrade"},
    {_PlayerCommandKind::Sell, "Sell"},
    {_PlayerCommandKind::SetTargetPriority, "SetTargetPriority"},
    {_PlayerCommandKind::SetScanAngle, "SetScanAngle"},
    {_PlayerCommandKind::CastAbility, "CastAbility"},
    {_PlayerCommandKind::UseItem, "UseItem"},
    {_PlayerCommandKind::CancelAbilityTarget, "CancelAbilityTarget"},
    {_PlayerCommandKind::BuyPerk, "BuyPerk"},
    {_PlayerCommandKind::SetRallyPoint, "SetRallyPoint"},
    {_PlayerCommandKind::SpawnNextWave, "SpawnNextWave"},
    {_PlayerCommandKind::SetPaused, "SetPaused"},
    {_PlayerCommandKind::SetFastForward, "SetFastForward"},
}};

// Accepted priorities are 0 to 4. SetTargetPriority casts the number straight to the enum, so this
// bound is what keeps other values out.
constexpr int kPriorityCount = 5;

// Any language other than Maori gets the English text. The setting is read on each call, so a
// change of language shows in the next message.
std::string Say(const char* english, const char* maori) {
  return PlayerPrefUtil::GetLanguage() == Languages::Language::Maori ? maori : english;
}

std::string Build(const PlayerCommand& command) {
  BuildManager* manager = BuildManager::GetInstance();
  if (!manager || command.tower < 0 || command.tower >= static_cast<int>(manager->towerList.size()))
    return "Invalid build position";
  // No build point chosen is the manager's own refusal.
  if (command.buildPoint < 0) return BuildManager::_BuildTower(manager->towerList[command.tower].get(), nullptr);
  // Cell 0 is a real cell, so only a negative number means the whole platform. The check's result
  // is not judged here: it goes to _BuildTower, whose answer becomes the command's.
  BuildInfo info = command.cell >= 0 ? BuildManager::CheckBuildCell(command.buildPoint, command.cell, command.tower)
                                     : BuildManager::CheckBuildPlatform(command.buildPoint, command.tower);
  // Runs whatever the check found; `info` is a local copy, so it is still there for the build
  // below.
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
  // When ActiveTower finds nothing it has filled `refusal`, so a null tower never yields an empty
  // answer.
  return tower ? tower->Upgrade(command.branch) : refusal;
}

std::string Sell(const PlayerCommand& command) {
  std::string refusal;
  UnitTower* tower = ActiveTower(command, refusal);
  if (!tower) return refusal;
  // Asked here because Sell() is called for its effect and gives no answer that could carry a
  // refusal.
  if (!tower->canBeSold) return PlayerCommands::CannotBeSoldMessage();
  tower->Sell();
  return "";
}

std::string SetTargetPriority(const PlayerCommand& command) {
  // Uses FindTower and not ActiveTower, so the priority can be changed while the tower is under
  // construction.
  UnitTower* tower = PlayerCommands::FindTower(command.tower);
  if (!tower) return PlayerCommands::NoTowerMessage();
  if (command.value < 0 || command.value >= kPriorityCount) return PlayerCommands::BadTargetPriorityMessage();
  tower->targetPriority = static_cast<Unit::_TargetPriority>(command.value);
  return "";
}

std::string SetScanAngle(const PlayerCommand& command) {
  UnitTower* tower = PlayerCommands::FindTower(command.tower);
  if (!tower) return PlayerCommands::NoTowerMessage();
  // The angle is passed on as given, without a range check here, and works during construction as
  // well.
  tower->ChangeScanAngle(command.value);
  return "";
}

// The live unit with this instanceID on a layer of `mask`, nearest `point` when several share the number.
Unit* FindUnitOnLayers(int instanceID, uint32_t mask, const engine::Vec3& point) {
  engine::World* world = engine::World::current();
  if (!world || instanceID < 0) return nullptr;
  Unit* found = nullptr;
  float nearest = engine::Mathf::Infinity;
  for (Unit* unit : world->FindObjectsOfType<Unit>()) {
    // Units on their way out can still turn up in the search, so both marks of destruction are
    // tested.
    if (unit->instanceID != instanceID || unit->IsDestroyed() || unit->gameObject()->destroyRequested()) continue;
    // Layers are bits of the mask: a unit on layer 8 passes only if bit 0x100 is set.
    if ((mask & (1u << unit->gameObject()->layer())) == 0) continue;
    const float distance = engine::Vector::Distance(unit->transform().position(), point);
    // The scan goes on after a match because the number may be shared. At equal distance the unit
    // found first stays.
    if (distance < nearest) {
      nearest = distance;
      found = unit;
    }
  }
  return found;
}

// Fires ability `index` at the command's point or unit, after the same checks as a selection.
std::string Cast(int index, const PlayerCommand& command) {
  AbilityManager* manager = AbilityManager::instance.get();
  if (!manager || index < 0 || index >= AbilityManager::GetAbilityCount()) return PlayerCommands::NoAbilityMessage();
  Ability& ability = manager->abilityList[static_cast<size_t>(index)];
  // What the level's tutorial holds back has no button yet, and no other way in.
  if (ability.backPackAbility ? Disable_BackPack::IsWithheld() : Disable_Abilites::IsWithheld(ability.name))
    return PlayerCommands::WithheldMessage();
  // The ability's own reason is handed on unchanged. It comes before the stock check, so an item
  // that is both unavailable and used up reports the former.
  std::string refusal = ability.IsAvailable();
  if (!refusal.empty()) return refusal;
  if (ability.backPackAbility && AbilityManager::GetStoredItemCount(ability.itemKey) <= 0)
    return PlayerCommands::NoItemsMessage();
  // Without target selection the command's point and unit are ignored, and the ability gets the
  // origin.
  if (!ability.requireTargetSelection) {
    manager->ActivateAbility(ability, engine::Vec3{0, 0, 0});
    return "";
  }
  const engine::Vec3 point{command.x, command.y, command.z};
  // An ability aimed at a place takes the command's point as it stands; no unit is looked up.
  if (!ability.singleUnitTargeting) {
    manager->ActivateAbility(ability, point);
    return "";
  }
  // The layers a pick of this target type may land on; flying attackers cannot be picked.
  const uint32_t towers = 1u << Vantor::GetLayerTower(), creeps = 1u << Vantor::GetLayerCreep();
  // A target type that is neither Friendly nor Hostile accepts both layers.
  const uint32_t mask = ability.targetType == _TargetType::Friendly  ? towers
                        : ability.targetType == _TargetType::Hostile ? creeps
                                                                     : towers | creeps;
  Unit* unit = FindUnitOnLayers(command.unit, mask, point);
  if (!unit) return "Invalid target for ability";
  // The ability goes off where the unit stands now. The command's point only served to choose
  // between units that share the number.
  manager->ActivateAbility(ability, unit->transform().position(), unit);
  return "";
}

std::string UseItem(const PlayerCommand& command) {
  // Here `value` is a position in ItemIDs, not in the ability list.
  if (command.value < 0 || command.value >= static_cast<int>(PlayerPrefUtil::ItemIDs.size()))
    return PlayerCommands::NoItemsMessage();
  const std::string_view item = PlayerPrefUtil::ItemIDs[static_cast<size_t>(command.value)];
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  // Translates the item into its ability. If item 2 belongs to the ability at index 5, Cast
  // receives 5 while command.value stays 2, which is why Cast takes the index as a separate
  // argument.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].backPackAbility && list[i].itemKey == item) return Cast(static_cast<int>(i), command);
  return PlayerCommands::NoAbilityMessage();
}

std::string BuyPerk(const PlayerCommand& command) {
  // Tested before the static call, so a level without a perk manager gets a clear refusal.
  if (!PerkManager::instance) return PlayerCommands::NoPerksMessage();
  return PerkManager::PurchasePerk(command.value, true);
}

// The barracks a rally command names: a tower's, or (tower -1) the hero's when `unit` is the hero in play.
Barracks* RallyBarracks(const PlayerCommand& command, std::string& refusal) {
  // Only -1 stands for the hero. Other negative numbers go on to FindTower, which finds nothing
  // for them.
  if (command.tower == -1) {
    Hero_Manager* heroes = Hero_Manager::Instance.get();
    Barracks* barracks = heroes ? heroes->HeroBarracks(command.unit) : nullptr;
    if (!barracks) refusal = PlayerCommands::NoRallyMessage();
    return barracks;
  }
  UnitTower* tower = PlayerCommands::FindTower(command.tower);
  if (!tower) {
    refusal = PlayerCommands::NoTowerMessage();
    return nullptr;
  }
  // May be null for a tower without a barracks, with `refusal` left empty; SetRallyPoint tests for
  // that separately.
  return tower->_unitController.get();
}

std::string SetRallyPoint(const PlayerCommand& command) {
  std::string refusal;
  Barracks* barracks = RallyBarracks(command, refusal);
  // Must come before the null test below, or a missing tower would be reported as one without
  // defenders.
  if (!refusal.empty()) return refusal;
  if (!barracks || barracks->_unitCount == 0 || !barracks->canRally) return PlayerCommands::NoRallyMessage();
  engine::Vec3 rallyPoint;
  engine::Vec3 lineVector;
  // Only x and z of the pointed place count; the height is set to 0. RallyCandidate fills both
  // vectors, and the barracks gets its new rally point only when it succeeds.
  if (!barracks->RallyCandidate(engine::Vec3(command.x, 0, command.z), rallyPoint, lineVector))
    return PlayerCommands::OutOfRallyRangeMessage();
  barracks->SetRallyPoint(rallyPoint, lineVector, -1);
  return "";
}

// Refuses what the spawner would not take: the interface offers the call only after a wave has finished
// releasing, so a call while one is still arriving (which would pay the bonus for nothing) is refused too.
bool WaveCallAllowed(const SpawnManager& spawner) {
  if (GameControl::IsGameOver()) return false;
  // No wave has started yet, so the call that starts the level is allowed in every spawn mode,
  // whatever allowSkip says.
  if (spawner.currentWaveID < 0) return true;
  if (spawner.spawning) return false;
  const int waves = static_cast<int>(spawner.waveList.size());
  const bool finite = spawner.spawnLimit == _SpawnLimit::Finite;
  // Wave ids count from 0: with 10 waves the last is 9, and once it is current there is nothing
  // left to call. An endless level skips this test.
  if (finite && spawner.currentWaveID >= waves - 1) return false;
  switch (spawner.spawnMode) {
    case _SpawnMode::Continous:
    case _SpawnMode::WaveCleared: return spawner.allowSkip;
    case _SpawnMode::Round:
      // A finite level needs the current wave cleared. The index is in range because the tests
      // above leave only 0 to waves - 2. An endless one allows the call only with an empty
      // waveList.
      return finite ? spawner.waveList[static_cast<size_t>(spawner.currentWaveID)].cleared : waves == 0;
  }
  return false;
}

std::string SpawnNextWave() {
  SpawnManager* spawner = SpawnManager::instance.get();
  // One message covers both a level without a spawner and a call that comes at the wrong time.
  if (!spawner || !WaveCallAllowed(*spawner)) return PlayerCommands::NoWaveToCallMessage();
  SpawnManager::Spawn();
  return "";
}

// Only a level in play pauses, and only a paused one resumes: a lost or won level keeps its state.
std::string SetPaused(const PlayerCommand& command) {
  // Any value other than 0 asks for a pause. Each direction checks the state it starts from before
  // changing anything.
  if (command.value != 0) {
    if (!GameControl::IsGamePlaying()) return PlayerCommands::NotPlayingMessage();
    GameControl::PauseGame();
  } else {
    if (!GameControl::IsGamePaused()) return PlayerCommands::NotPausedMessage();
    GameControl::ResumeGame();
  }
  return "";
}

// While paused the speed is only noted: the level resumes at it.
std::string SetFastForward(const PlayerCommand& command) {
  if (GameControl::IsGameOver()) return PlayerCommands::NotPlayingMessage();
  const bool paused = GameControl::IsGamePaused();
  // Read before FastForward, which may change the time scale. Putting it back afterwards keeps a
  // paused level from moving while it still counts as paused.
  const float pausedScale = engine::Time::timeScale();
  GameControl::FastForward(command.value != 0);
  if (paused) engine::Time::SetTimeScale(pausedScale);
  return "";
}

std::string Perform(const PlayerCommand& command) {
  // There is no default case, so a compiler that warns about unhandled enum values points here
  // when a kind is added.
  switch (command.kind) {
    case _PlayerCommandKind::Build: return Build(command);
    case _PlayerCommandKind::Upgrade: return Upgrade(command);
    case _PlayerCommandKind::Sell: return Sell(command);
    case _PlayerCommandKind::SetTargetPriority: return SetTargetPriority(command);
    case _PlayerCommandKind::SetScanAngle: return SetScanAngle(command);
    case _PlayerCommandKind::CastAbility: return Cast(command.value, command);
    case _PlayerCommandKind::UseItem: return UseItem(command);
    // Never refused: the answer is empty whether or not a target was being selected.
    case _PlayerCommandKind::CancelAbilityTarget: AbilityManager::ExitSelectingTargetMode(); return "";
    case _PlayerCommandKind::BuyPerk: return BuyPerk(command);
    case _PlayerCommandKind::SetRallyPoint: return SetRallyPoint(command);
    case _PlayerCommandKind::SpawnNextWave: return SpawnNextWave();
    case _PlayerCommandKind::SetPaused: return SetPaused(command);
    case _PlayerCommandKind::SetFastForward: return SetFastForward(command);
  }
  return "";
}

}  // namespace

// The braces fill kind, tower, buildPoint, branch and value in the order the struct declares them;
// the remaining fields keep their defaults. Reordering the struct would mix up these numbers
// without an error, as most are plain ints. For builds, `tower` is an index into the build list;
// for the other tower commands it is an instance ID.
PlayerCommand PlayerCommand::BuildAt(int towerIndex, int platformIndex) {
  return {_PlayerCommandKind::Build, towerIndex, platformIndex, 0, 0};
}
// The cell is the one difference from BuildAt, and it sends Build to the cell check instead of the
// platform check.
PlayerCommand PlayerCommand::BuildOnCell(int towerIndex, int platformIndex, int cell) {
  PlayerCommand command = BuildAt(towerIndex, platformIndex);
  command.cell = cell;
  return command;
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

// The ability's index travels in `value`, and `tower` stays -1. The unit matters only for
// abilities that target a single unit.
PlayerCommand PlayerCommand::CastAbility(int abilityIndex, const engine::Vec3& point, int unitInstanceID) {
  PlayerCommand command{_PlayerCommandKind::CastAbility, -1, -1, 0, abilityIndex};
  command.unit = unitInstanceID;
  command.x = point.x;
  command.y = point.y;
  command.z = point.z;
  return command;
}
// Filled like a cast and then relabelled, so point and unit are carried the same way; only the
// meaning of `value` differs.
PlayerCommand PlayerCommand::UseItem(int itemIndex, const engine::Vec3& point, int unitInstanceID) {
  PlayerCommand command = CastAbility(itemIndex, point, unitInstanceID);
  command.kind = _PlayerCommandKind::UseItem;
  return command;
}
PlayerCommand PlayerCommand::CancelAbilityTarget() { return {_PlayerCommandKind::CancelAbilityTarget, -1, -1, 0, 0}; }
PlayerCommand PlayerCommand::BuyPerk(int perkID) { return {_PlayerCommandKind::BuyPerk, -1, -1, 0, perkID}; }
// The height is not stored, since the command is carried out at height 0 anyway.
PlayerCommand PlayerCommand::SetRallyPoint(int towerInstanceID, const engine::Vec3& pointed) {
  PlayerCommand command = {_PlayerCommandKind::SetRallyPoint, towerInstanceID, -1, 0, 0};
  command.x = pointed.x;
  command.z = pointed.z;
  return command;
}
// Tower -1 together with the hero's instance ID in `unit` is how RallyBarracks tells a hero from a
// tower.
PlayerCommand PlayerCommand::SetHeroRallyPoint(int heroInstanceID, const engine::Vec3& pointed) {
  PlayerCommand command = SetRallyPoint(-1, pointed);
  command.unit = heroInstanceID;
  return command;
}
PlayerCommand PlayerCommand::SpawnNextWave() { return {_PlayerCommandKind::SpawnNextWave, -1, -1, 0, 0}; }
PlayerCommand PlayerCommand::SetPaused(bool paused) { return {_PlayerCommandKind::SetPaused, -1, -1, 0, paused ? 1 : 0}; }
PlayerCommand PlayerCommand::SetFastForward(bool on) {
  return {_PlayerCommandKind::SetFastForward, -1, -1, 0, on ? 1 : 0};
}

std::string PlayerCommands::Execute(const PlayerCommand& command) {
  std::string answer = Perform(command);
  // Raised after the command has been carried out, so listeners find its effects in place. Refused
  // commands are reported as well, with their reason as the answer.
  onCommandE.Raise(command, answer);
  return answer;
}

UnitTower* PlayerCommands::FindTower(int instanceID) {
  engine::World* world = engine::World::current();
  // -1 is the "no tower" value in commands, so negative numbers are turned away without searching
  // the scene.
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
  // The ordered type keeps the keys in this sequence. BuildAt(2, 5) at frame 120 gives
  // {"frame":120,"command":"Build","tower":2,"buildPoint":5,"branch":0,"value":0}.
  nlohmann::ordered_json line = {{"frame", frame},          {"command", KindName(command.kind)},
                                 {"tower", command.tower},  {"buildPoint", command.buildPoint},
                                 {"branch", command.branch}, {"value", command.value}};
  // The fields only some kinds use are written only for those, so that every other line reads as it always has.
  const bool targeted = command.kind == _PlayerCommandKind::CastAbility || command.kind == _PlayerCommandKind::UseItem;
  if (targeted) {
    line["unit"] = command.unit;
    line["x"] = command.x;
    line["y"] = command.y;
    line["z"] = command.z;
  }
  // Left out for platform builds; FromJsonLine then reads the missing key as -1, which means the
  // same.
  if (command.cell >= 0) line["cell"] = command.cell;
  if (command.kind == _PlayerCommandKind::SetRallyPoint) {
    // Needed only for the hero: a tower's rally is already identified by `tower`.
    if (command.tower == -1) line["unit"] = command.unit;
    line["x"] = command.x;
    line["z"] = command.z;
  }
  return line.dump();
}

bool PlayerCommands::FromJsonLine(const std::string& text, PlayerCommand& command, int& frame) {
  // With exceptions switched off, malformed text gives a discarded value. That is not an object,
  // so the test below catches it with the other bad lines.
  nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
  if (!line.is_object() || !line.contains("command") || !line["command"].is_string()) {
    engine::Log::Error("PlayerCommands: not a command line: {}", text);
    return false;
  }
  const std::string name = line["command"].get<std::string>();
  // Names must match exactly, including case.
  const auto* found = std::find_if(kKindNames.begin(), kKindNames.end(), [&](const auto& k) { return name == k.second; });
  if (found == kKindNames.end()) {
    engine::Log::Error("PlayerCommands: unknown command \"{}\"", name);
    return false;
  }
  // A key that is missing or not an integer takes the fallback, so shorter lines still load. A
  // number written as 2.0 is not an integer here: "tower": 2.0 reads as -1.
  auto number = [&line](const char* key, int fallback) {
    return line.contains(key) && line[key].is_number_integer() ? line[key].get<int>() : fallback;
  };
  // Filled on the side and copied out at the end, so a rejected line leaves the caller's command
  // and frame untouched.
  PlayerCommand read;
  read.kind = found->first;
  read.tower = number("tower", -1);
  read.buildPoint = number("buildPoint", -1);
  read.branch = number("branch", 0);
  read.value = number("value", 0);
  read.unit = number("unit", -1);
  // Unlike `number`, this takes whole numbers too: "x": 3 reads as 3.0.
  auto real = [&line](const char* key) { return line.contains(key) && line[key].is_number() ? line[key].get<float>() : 0.0f; };
  read.x = real("x");
  read.y = real("y");
  read.z = real("z");
  read.cell = number("cell", -1);
  command = read;
  frame = number("frame", 0);
  return true;
}

std::string PlayerCommands::NoTowerMessage() {
  return Say("Select a tower first", "Tīpakohia he pourewa i te tuatahi");
}
// Given to upgrades and sales, the commands that go through ActiveTower.
std::string PlayerCommands::UnderConstructionMessage() {
  return Say("Tower is still being built", "Kei te hangaia tonutia te pourewa");
}
std::string PlayerCommands::CannotBeSoldMessage() {
  return Say("This tower cannot be sold", "Kāore e taea te hoko atu i tēnei pourewa");
}
std::string PlayerCommands::NoAbilityMessage() {
  return Say("No such ability", "Kāore he pūmanawa pērā");
}
// Also the answer to a UseItem whose number lies outside ItemIDs.
std::string PlayerCommands::NoItemsMessage() {
  return Say("No items of this kind left", "Kua pau ngā taonga o tēnei momo");
}
std::string PlayerCommands::WithheldMessage() {
  return Say("Not available yet in this level", "Kāore anō kia wātea i tēnei taumata");
}
std::string PlayerCommands::NoPerksMessage() {
  return Say("No perks in this level", "Kāore he painga i tēnei taumata");
}
std::string PlayerCommands::BadTargetPriorityMessage() {
  return Say("Unknown target priority", "Kāore e mōhiotia tēnei raupapa whāinga");
}
std::string PlayerCommands::NoWaveToCallMessage() {
  return Say("No wave can be called now", "Kāore e taea te karanga i tētahi ope taua ināianei");
}
// Answers both a pause outside play and a change of speed after the game is over.
std::string PlayerCommands::NotPlayingMessage() {
  return Say("The level is not in play", "Kāore te taumata i te tākaro");
}
std::string PlayerCommands::NotPausedMessage() {
  return Say("The level is not paused", "Kāore te taumata i te okioki");
}

}  // namespace Vantor

namespace Vantor {
// Besides a tower without a barracks, this covers a hero ID that yields none, a barracks with no
// units and one whose canRally is off.
std::string PlayerCommands::NoRallyMessage() {
  return Say("This tower has no defenders to rally", "Kāore he kaitiaki o tēnei pourewa hei whakahau");
}
// Given when RallyCandidate finds no place for the pointed spot; the old rally point then stays.
std::string PlayerCommands::OutOfRallyRangeMessage() {
  return Say("Out of rally range", "Kei tua atu i te tawhiti whakahau");
}
}  // namespace Vantor
