#pragma once
// The level controller: starts the level's managers in a fixed order, owns the game state and the player's life,
// fast-forward and pause (through the time scale), the end of the game and its stars, the selection ray casts and
// the scene changes. One per level scene; its operations are static and act on `instance`.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class Unit;
class UnitCreep;
class UnitTower;

enum class _GameState { Play = 0, Pause = 1, Over = 2 };
ENGINE_ENUM_NAMES(_GameState, {{_GameState::Play, "Play"}, {_GameState::Pause, "Pause"}, {_GameState::Over, "Over"}})

class GameControl : public engine::Component {
  ENGINE_COMPONENT(GameControl)
  /// Set by StartGame at the spawner's first spawn.
  bool gameStarted = false;
  _GameState gameState = _GameState::Play;
  /// Time scale while fast-forward is on.
  float ffSpeed = 2.5f;
  bool fastforward = false;
  /// The outcome, set at game over.
  bool playerWon = false;
  /// Level number (perks read it).
  int levelID = 1;
  bool capLife = false;
  /// Base upper limit of life (when capLife).
  int playerLifeCap = 0;
  int playerLife = 10;
  bool enableLifeGen = false;
  /// Life gained per second of game time.
  float lifeRegenRate = 0.1f;
  /// Share of a tower's value refunded on sale.
  float sellTowerRefundRatio = 0.5f;
  /// Scene loaded by LoadNextScene.
  std::string nextScene;
  /// Set to "Screen_LevelSelect" on creation.
  std::string mainMenu;
  /// Create the audio manager ("AudioManager" template) on creation.
  bool loadAudioManager = true;
  /// Fixed physics step in seconds, applied on creation.
  float timeStep = 0.015f;
  /// Pounamu earned in this level (creep kills add to it).
  int PounamuEarned = 0;

  /// The controller of the current level; none outside a level.
  static inline engine::Ref<GameControl> instance;

  /// Start-up: pool, grid, paths, tables, managers, audio manager, time scale 1 (in that order).
  void Awake() override;
  /// Before the first frame: towers placed in the scene, shoot objects ignore each other, life cap, regeneration.
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  // Queries. With no controller they answer a fresh controller's defaults (GetPlayerLifeCap: -1).
  static bool IsGameStarted();
  static _GameState GetGameState();
  static bool IsGameOver();
  static bool IsGamePlaying();
  static bool IsGamePaused();
  static bool IsFastForwardOn();
  static bool HasPlayerWon();
  static int GetLevelID();
  static int GetPlayerLife();
  /// -1 without a cap; otherwise playerLifeCap plus the perk life-cap modifier.
  static int GetPlayerLifeCap();
  static float GetSellTowerRefundRatio();

  // Commands. With no controller they do nothing (Load works without one).
  static void StartGame();
  /// Time scale ffSpeed (or 1), then raises OnFastForward(flag).
  static void FastForward(bool flag);
  static void FastForwardOn() { FastForward(true); }
  static void FastForwardOff() { FastForward(false); }
  /// State Pause, time scale 0.
  static void PauseGame();
  /// State Play, time scale ffSpeed when fast-forwarding, else 1.
  static void ResumeGame();
  /// Adds `value` life (cut at the cap) and raises OnLife(value) with the amount asked for.
  static void GainLife(int value);
  void _GainLife(int value);
  /// A creep reached the end of its path: life falls by its lifeCost (never below 0), OnLife(-lifeCost) is raised
  /// and the game is lost at 0 life.
  static void OnCreepReachDestination(UnitCreep* unit);
  /// The same for a life cost given directly.
  static void OnCreepReachDestination(int lifeCost);
  /// Ends the game once; later calls are ignored. A won level records its stars (SetVictory); a lost one earns
  /// none, so it is not marked completed. Then raises OnGameOver(won).
  static void GameOver(bool won);
  /// GameOver(won) after `delay` seconds of game time.
  static void GameOverDelayed(float delay, bool won);
  /// The star rule: 1 up to 12 life, 2 from 13 to 19, 3 from 20; stored for the active scene's name.
  static void SetVictory(int remainingLife);
  /// Stars earned for the life left.
  static int StarsForLife(int remainingLife);
  /// Stars the game over gave this level: 0 while it plays and for a lost level.
  static int GetStarsEarned();

  /// The tower under a screen point (pixels), or nullptr; valid during this call only. Answered as its Unit
  /// (IsTower() true) until the tower class exists.
  static Unit* Select(const engine::Vec3& pointer);
  /// The defender (creep type Defense) under a screen point, or nullptr; valid during this call only.
  static UnitCreep* SelectDefender(const engine::Vec3& pointer);
  /// Shows that tower's range indicator, or clears it for nullptr.
  static void SelectTower(UnitTower* tower);
  static void ClearSelectedTower() { SelectTower(nullptr); }
  static void TowerScanAngleChanged(UnitTower* tower);

  /// Loads a scene by name at the end of this frame (time scale 1); "" only logs "Trying to load unspecificed scene".
  static void Load(const std::string& levelName);
  static void LoadNextScene();
  static void LoadMainMenu();
  /// Resources carried into the level go back to what it first started with; then the active scene loads again.
  static void RestartScene();

 private:
  int LifeCap() const;
  /// The game-over screen shows this many stars.
  static void ShowStars(int stars);
  engine::Routine LifeRegenRoutine();
  engine::Routine GameOverDelayedRoutine(float delay, bool won);

  bool endingGame_ = false;
  int starsEarned_ = 0;
};

}  // namespace Vantor
