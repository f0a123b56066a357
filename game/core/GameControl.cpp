/*
 * Drives a level from start-up to its end: it initialises the managers in order, keeps the
 * player's life, time scale and game state, picks units under the pointer and changes scenes.
 * Awake publishes the controller as `instance`, and the static queries and commands work through
 * it, falling back to defaults or doing nothing when there is none. Life lost to creeps leads to
 * GameOver, which settles the result, records stars for a win and then notifies listeners.
 */
#include "game/core/GameControl.hpp"

#include <limits>

#include <algorithm>
#include <cassert>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/NodeGenerator.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/paths/PathTD.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

void GameControl::Awake() {
  PounamuEarned = 0;
  engine::Time::SetFixedDeltaTime(timeStep);
  mainMenu = "Screen_LevelSelect";
  // Set before the managers start, so that static queries made during their Init already reach
  // this controller.
  instance = this;

  // The fixed start-up order: each step may rely on the ones before it. Managers the scene lacks are skipped. The
  // controller may wake before the objects after it in the scene: FindInScene looks at objects still waking too.
  ObjectPoolManager::Init();
  if (NodeGenerator* generator = FindInScene<NodeGenerator>()) generator->Register();
  if (PathFinder* pathFinder = FindInScene<PathFinder>()) pathFinder->Register();
  for (PathTD* path : FindAllInScene<PathTD>()) path->Init();
  Vantor::InitDB();
  if (ResourceManager* resources = FindInScene<ResourceManager>()) resources->Init();
  if (PerkManager* perks = FindInScene<PerkManager>()) perks->Init();
  if (BuildManager* build = FindInScene<BuildManager>()) build->Init();
  if (AbilityManager* abilities = FindInScene<AbilityManager>()) abilities->Init();
  if (IndicatorControl* indicators = FindInScene<IndicatorControl>()) indicators->Init();
  if (loadAudioManager) {
    if (const engine::GameObject* audio = engine::Resources::Load("AudioManager")) engine::Instantiate(*audio);
  }
  // The time scale is global, so a value left by a paused or fast-forwarded level would otherwise
  // carry over.
  engine::Time::SetTimeScale(1);
}

// Runs after Awake because placed towers are handed to BuildManager and the life cap reads
// PerkManager, both initialised there.
void GameControl::Start() {
  for (UnitTower* tower : FindAllInScene<UnitTower>()) BuildManager::PreBuildTower(tower);
  engine::Physics::IgnoreLayerCollision(Vantor::GetLayerShootObject(), Vantor::GetLayerShootObject());
  // The starting life obeys the cap too: life 30 with a cap of 20 and a perk modifier of 5 starts
  // at 25.
  if (capLife) playerLife = std::min(playerLife, LifeCap());
  if (enableLifeGen) StartCoroutine(LifeRegenRoutine());
}

void GameControl::OnDestroy() {
  // Clears the reference only if it is still this controller; another one may have taken it over
  // in its own Awake.
  if (instance.get() == this) instance.reset();
}

// The ranges keep the time step and fast-forward speed above zero. starsEarned_ and endingGame_
// are left out, being state of the running level.
void GameControl::Reflect(engine::Fields& f) {
  using engine::Range;
  f("gameStarted", gameStarted)("gameState", gameState)("ffSpeed", ffSpeed, Range::Positive())(
      "fastforward", fastforward)("playerWon", playerWon)("levelID", levelID)("capLife", capLife)(
      "playerLifeCap", playerLifeCap, Range::NonNegative())("playerLife", playerLife, Range::NonNegative())(
      "enableLifeGen", enableLifeGen)("lifeRegenRate", lifeRegenRate, Range::NonNegative())(
      "sellTowerRefundRatio", sellTowerRefundRatio, Range::NonNegative())("nextScene", nextScene)(
      "mainMenu", mainMenu)("loadAudioManager", loadAudioManager)("timeStep", timeStep, Range::Positive())(
      "PounamuEarned", PounamuEarned);
}

// -1 stands for no cap, so code that clamps life must test capLife first, or the life would drop
// to -1.
int GameControl::LifeCap() const { return capLife ? playerLifeCap + PerkManager::GetLifeCapModifier() : -1; }

// Queries.
bool GameControl::IsGameStarted() { return instance ? instance->gameStarted : false; }
// Without a controller the queries still answer: playing, level 1, life 10, no cap, refund ratio
// 0.5.
_GameState GameControl::GetGameState() { return instance ? instance->gameState : _GameState::Play; }
bool GameControl::IsGameOver() { return GetGameState() == _GameState::Over; }
bool GameControl::IsGamePlaying() { return GetGameState() == _GameState::Play; }
bool GameControl::IsGamePaused() { return GetGameState() == _GameState::Pause; }
bool GameControl::IsFastForwardOn() { return instance ? instance->fastforward : false; }
bool GameControl::HasPlayerWon() { return instance ? instance->playerWon : false; }
int GameControl::GetLevelID() { return instance ? instance->levelID : 1; }
int GameControl::GetPlayerLife() { return instance ? instance->playerLife : 10; }
int GameControl::GetPlayerLifeCap() { return instance ? instance->LifeCap() : -1; }
float GameControl::GetSellTowerRefundRatio() { return instance ? instance->sellTowerRefundRatio : 0.5f; }

// Commands.
void GameControl::StartGame() {
  if (GameControl* gc = instance.get()) gc->gameStarted = true;
}

void GameControl::FastForward(bool flag) {
  GameControl* gc = instance.get();
  if (!gc) return;
  engine::Time::SetTimeScale(flag ? gc->ffSpeed : 1.0f);
  // Remembered so that ResumeGame can restore the speed after a pause has set the time scale to 0.
  gc->fastforward = flag;
  Vantor::OnFastForward(flag);
}

void GameControl::PauseGame() {
  GameControl* gc = instance.get();
  if (!gc) return;
  gc->gameState = _GameState::Pause;
  engine::Time::SetTimeScale(0);
}

void GameControl::ResumeGame() {
  GameControl* gc = instance.get();
  if (!gc) return;
  gc->gameState = _GameState::Play;
  engine::Time::SetTimeScale(gc->fastforward ? gc->ffSpeed : 1.0f);
}

void GameControl::GainLife(int value) {
  if (GameControl* gc = instance.get()) gc->_GainLife(value);
}

void GameControl::_GainLife(int value) {
  playerLife = engine::Mathf::AddSaturated(playerLife, value);  // life and gains come from data: never overflow
  // With life 18, a cap of 20 and a gain of 5, life becomes 20 while listeners are told 5.
  if (capLife) playerLife = std::min(playerLife, LifeCap());
  Vantor::OnLife(value);  // the amount asked for, even when the cap cut it
}

void GameControl::OnCreepReachDestination(UnitCreep* unit) {
  assert(unit && "a creep reached its destination");
  OnCreepReachDestination(unit->lifeCost);
}

void GameControl::OnCreepReachDestination(int lifeCost) {
  GameControl* gc = instance.get();
  if (!gc) return;
  // A cost from data may be anything; negating INT_MIN or subtracting past the range would overflow.
  const int loss = lifeCost == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -lifeCost;
  // The loss is a negative number: a cost of 3 gives -3, and life 2 ends at 0 rather than -1,
  // which then loses the game.
  gc->playerLife = std::max(0, engine::Mathf::AddSaturated(gc->playerLife, loss));
  Vantor::OnLife(loss);
  // Later creeps arriving at life 0 come here again; GameOver ignores the repeated calls.
  if (gc->playerLife <= 0) GameOver(false);
}

void GameControl::GameOver(bool won) {
  GameControl* gc = instance.get();
  if (!gc || gc->gameState == _GameState::Over || gc->endingGame_) return;
  // The state becomes Over only at the end; a game over asked for by a listener meanwhile must not end it twice.
  gc->endingGame_ = true;
  // Returns to normal speed and tells the fast-forward listeners before the result is worked out.
  FastForward(false);
  gc->playerWon = won;
  ResourceManager::OnGameOver(won);
  // A lost level earns no stars: a stored star marks a level completed and opens the next one on the map.
  if (won)
    SetVictory(gc->playerLife);
  else
    ShowStars(0);
  // Set before the notification, so that listeners asking IsGameOver get true.
  gc->gameState = _GameState::Over;
  Vantor::OnGameOver(won);
}

void GameControl::GameOverDelayed(float delay, bool won) {
  // The routine belongs to the controller, and GameOver checks the state again after the delay, so
  // a level that ended meanwhile is not ended twice.
  if (GameControl* gc = instance.get()) gc->StartCoroutine(gc->GameOverDelayedRoutine(delay, won));
}

engine::Routine GameControl::GameOverDelayedRoutine(float delay, bool won) {
  co_await engine::WaitForSeconds{delay};
  GameOver(won);
}

// Both thresholds are inclusive: 20 gives 3 stars, 19 and 13 give 2, and 12 or less gives 1, so a
// win earns at least one.
int GameControl::StarsForLife(int remainingLife) {
  if (remainingLife >= 20) return 3;
  if (remainingLife >= 13) return 2;
  return 1;
}

int GameControl::GetStarsEarned() { return instance ? instance->starsEarned_ : 0; }

void GameControl::SetVictory(int remainingLife) {
  int stars = StarsForLife(remainingLife);
  // Stored before the screen is shown, and even when no scene name exists to record the stars
  // under.
  if (GameControl* gc = instance.get()) gc->starsEarned_ = stars;
  std::string level = engine::SceneManager::GetActiveSceneName();
  if (level.empty())
    engine::Log::Debug("GameControl: no scene loaded, {} stars not recorded", stars);
  else
    PlayerPrefUtil::SetLevelStars(level, stars);
  ShowStars(stars);
}

// Serves a lost level too, with 0 stars.
void GameControl::ShowStars(int stars) { UIGameOver::ShowVictory(stars); }

engine::Routine GameControl::LifeRegenRoutine() {
  float accumulated = 0;
  while (true) {
    co_await engine::WaitForSeconds{1.0f};
    // Fractions carry over between seconds: at 0.4 per second the third pass reaches about 1.2,
    // grants 1 life and keeps 0.2. The perk modifier is read on each pass, so a change takes
    // effect at the next one.
    accumulated += lifeRegenRate + PerkManager::GetLifeRegenModifier();
    int count = 0;
    while (accumulated >= 1.0f) {
      accumulated -= 1.0f;
      ++count;
    }
    if (count > 0) _GainLife(count);
  }
}

// Selection.
namespace {
// Casts a ray from the main camera through the screen point and answers the object hit, or nullptr
// without a camera or a hit. The mask holds a single layer, so objects on other layers do not
// block the pick; `layer` must be 0 to 31 for the shift.
engine::GameObject* PickOnLayer(const engine::Vec3& pointer, int layer) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y});
  engine::Physics::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, 1u << layer)) return nullptr;
  return hit.gameObject();
}
}  // namespace

Unit* GameControl::Select(const engine::Vec3& pointer) {
  engine::GameObject* picked = PickOnLayer(pointer, Vantor::GetLayerTower());
  Unit* unit = picked ? picked->GetComponent<Unit>() : nullptr;
  // The layer alone is not enough: an object there without a Unit, or whose unit is no tower,
  // selects nothing.
  return unit && unit->IsTower() ? unit : nullptr;
}

UnitCreep* GameControl::SelectDefender(const engine::Vec3& pointer) {
  engine::GameObject* picked = PickOnLayer(pointer, Vantor::GetLayerDefender());
  UnitCreep* creep = picked ? picked->GetComponent<UnitCreep>() : nullptr;
  return creep && creep->type == _CreepType::Defense ? creep : nullptr;  // an attacker on that layer is no defender
}

// Passing nullptr deselects, which hides the range indicator.
void GameControl::SelectTower(UnitTower* tower) {
  if (tower)
    IndicatorControl::ShowTowerRangeIndicator(tower);
  else
    IndicatorControl::ClearRangeIndicator();
}

void GameControl::TowerScanAngleChanged(UnitTower* tower) { IndicatorControl::TowerScanAngleChanged(tower); }

// Scene changes.
void GameControl::Load(const std::string& levelName) {
  if (levelName.empty()) {
    engine::Log::Warning("Trying to load unspecificed scene");
    return;
  }
  // Undoes a pause or fast-forward, since the time scale outlives the scene.
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(levelName);
}

void GameControl::LoadNextScene() {
  if (GameControl* gc = instance.get()) Load(gc->nextScene);
}

void GameControl::LoadMainMenu() {
  if (GameControl* gc = instance.get()) Load(gc->mainMenu);
}

void GameControl::RestartScene() {
  // Told before the reload, while the current scene is still the active one. Unlike the two loads
  // above, a restart needs no controller.
  ResourceManager::OnRestartLevel();
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

}  // namespace Vantor
