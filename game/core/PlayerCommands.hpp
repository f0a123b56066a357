#pragma once
// The one way a player's action changes the game. The interface, a headless player and a replay all make a
// PlayerCommand and hand it to PlayerCommands::Execute, which checks it, performs it and answers the refusal message
// shown on the message line, or "" when it was done. A refused command changes nothing.
//
// A command is a small plain record, so that it can be written with its frame as one JSON line and replayed
// exactly. To add an action: a kind, a maker, its name in the kind table and one case in Execute (the .cpp).
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace Vantor {

class UnitTower;

enum class _PlayerCommandKind {
  Build = 0,
  Upgrade = 1,
  Sell = 2,
  SetTargetPriority = 3,
  SetScanAngle = 4,
  CastAbility = 5,
  UseItem = 6,
  CancelAbilityTarget = 7,
  BuyPerk = 8,
  SetRallyPoint = 9,
  SpawnNextWave = 10,  // the start button, then the early call of the next wave
  SetPaused = 11,
  SetFastForward = 12,
};

struct PlayerCommand {
  _PlayerCommandKind kind = _PlayerCommandKind::Build;
  /// Build: index in the build manager's tower list. Every other kind: the live tower's instanceID.
  /// SetRallyPoint: -1 names the hero's barracks instead, with `unit` the hero's instanceID.
  int tower = -1;
  /// Build: index of the build platform in the build manager's buildPlatforms (-1: no build point chosen).
  int buildPoint = -1;
  /// Upgrade: the upgrade path (0 or 1) when the tower is replaced by a next tower.
  int branch = 0;
  /// SetTargetPriority: the _TargetPriority value (0..4). SetScanAngle: degrees about the vertical axis.
  /// CastAbility: index in the ability manager's list. UseItem: index in PlayerPrefUtil::ItemIDs. BuyPerk: perk ID.
  /// SetPaused, SetFastForward: 1 on, 0 off.
  int value = 0;
  /// CastAbility, UseItem: the instanceID of the unit picked by a single-unit ability (-1: none), and the target
  /// point in world units (ignored by a map-wide ability, which fires at the origin). SetRallyPoint: the pointed
  /// ground position (x and z); the rally point is the attacker-path point nearest it within the rally radius.
  int unit = -1;
  float x = 0, y = 0, z = 0;
  /// Build on a walkable (maze) platform: the grid cell to stand on, by its node index; -1: the platform's own spot.
  int cell = -1;

  static PlayerCommand BuildAt(int towerIndex, int platformIndex);
  static PlayerCommand BuildOnCell(int towerIndex, int platformIndex, int cell);
  static PlayerCommand Upgrade(int towerInstanceID, int branch = 0);
  static PlayerCommand Sell(int towerInstanceID);
  static PlayerCommand SetTargetPriority(int towerInstanceID, int priority);
  static PlayerCommand SetScanAngle(int towerInstanceID, int angle);
  static PlayerCommand CastAbility(int abilityIndex, const engine::Vec3& point, int unitInstanceID = -1);
  static PlayerCommand UseItem(int itemIndex, const engine::Vec3& point, int unitInstanceID = -1);
  static PlayerCommand CancelAbilityTarget();
  static PlayerCommand BuyPerk(int perkID);
  static PlayerCommand SetRallyPoint(int towerInstanceID, const engine::Vec3& pointed);
  /// Moves the rally point of the hero in play (and its pets), whose barracks stands on no tower.
  static PlayerCommand SetHeroRallyPoint(int heroInstanceID, const engine::Vec3& pointed);
  /// Starts the first wave, or calls the next one early where the spawner allows it (paying its early bonus).
  static PlayerCommand SpawnNextWave();
  /// Pauses the level (game time stops) or resumes it at the speed it had.
  static PlayerCommand SetPaused(bool paused);
  /// Plays the level at its fast-forward speed, or at normal speed again.
  static PlayerCommand SetFastForward(bool on);

  bool operator==(const PlayerCommand&) const = default;
};

class PlayerCommands {
 public:
  PlayerCommands() = delete;

  /// Raised after every command with its answer ("" when done), for recorders; valid during the call only.
  static inline engine::Event<const PlayerCommand&, const std::string&> onCommandE;

  /// Checks and performs `command`; the refusal message, or "".
  static std::string Execute(const PlayerCommand& command);
  /// The live tower (in play, not a sample, not being replaced) with this instanceID; nullptr for none. Valid
  /// during this call only.
  static UnitTower* FindTower(int instanceID);

  /// The command as one JSON line (no newline): {"frame":F,"command":"Build",...}; "cell" only when it is set.
  static std::string ToJsonLine(const PlayerCommand& command, int frame);
  /// Reads a line written by ToJsonLine; false (logged) for a line that is not one.
  static bool FromJsonLine(const std::string& line, PlayerCommand& command, int& frame);
  /// The kind's name as written in JSON lines ("Build", "Upgrade", ...).
  static const char* KindName(_PlayerCommandKind kind);

  // The refusals the command layer adds to the managers' own, in the player's language.
  static std::string NoTowerMessage();
  static std::string UnderConstructionMessage();
  static std::string CannotBeSoldMessage();
  static std::string BadTargetPriorityMessage();
  static std::string NoAbilityMessage();
  static std::string NoItemsMessage();
  static std::string NoPerksMessage();
  static std::string NoRallyMessage();
  static std::string OutOfRallyRangeMessage();
  static std::string NoWaveToCallMessage();
  static std::string NotPlayingMessage();
  static std::string NotPausedMessage();
  /// An ability or the backpack the level's tutorial still holds back.
  static std::string WithheldMessage();
};

}  // namespace Vantor
