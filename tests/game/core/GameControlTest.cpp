/*
 * Drives the level controller inside a headless World and checks life, stars, game over, pause,
 * fast-forward, regeneration, scene loading and picking units on screen. MakeController adds the
 * component to an inactive object, applies a test's settings and then activates it; what belongs
 * to Start waits for the first world.Step or Run. Commands go through GameControl's static
 * functions, and their effects are read back from its queries, from Time::timeScale and from the
 * Journal, which turns hub events into an ordered list of strings. Preferences, hub tables and
 * time scale outlive a World, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/NodeGenerator.hpp"
#include "game/paths/PathFinder.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/units/Unit.hpp"

using namespace engine;
using Vantor::GameControl;
using Hub = Vantor::Vantor;

namespace {

constexpr float kFrame = 1.0f / 60;

// Writes down the life, fast-forward and game-over events in the order they come.
class Journal : public Component {
  ENGINE_COMPONENT(Journal)
  std::vector<std::string> entries;
  void OnEnable() override {
    // The sign comes from to_string alone: losing three life reads "life-3", while gaining five
    // reads "life5" without a plus.
    Hub::onLifeE.Subscribe(*this, [this](int v) { entries.push_back("life" + std::to_string(v)); });
    Hub::onFastForwardE.Subscribe(*this, [this](bool ff) { entries.push_back(ff ? "ff-on" : "ff-off"); });
    Hub::onGameOverE.Subscribe(*this, [this](bool won) { entries.push_back(won ? "won" : "lost"); });
  }
  // The handlers capture this, so they have to be gone from the hub's static events before the
  // component is.
  void OnDisable() override { Hub::UnsubscribeAll(*this); }
};

struct GameControlTest : ::testing::Test {
  World world{PlatformServices()};
  Journal* journal = nullptr;

  void SetUp() override {
    // A won level writes its stars to the preferences; with the memory backend they stay out of
    // the stored ones.
    PlayerPrefs::UseMemoryBackend();
    Resources::Clear();
    Hub::ResetDB();  // each test's controller loads the tables afresh, as the first level of a process does
    DataFolder::SetRoot(std::string(VANTOR_TEST_DATA_DIR) + "/spine");
    // Made before any controller, so that the journal is already listening when one wakes.
    journal = world.CreateObject("Journal")->AddComponent<Journal>();
  }
  // The time scale is global: a test that ends paused at 0 would otherwise freeze the game seconds
  // of the next one.
  void TearDown() override { Time::SetTimeScale(1); }
  // A controller with its level's settings, woken as a scene would wake it; Start comes with the first frame.
  template <class Setup>
  GameControl* MakeController(Setup setup) {
    GameObject* object = world.CreateObject("GameControl");
    // Adding a component to an inactive object runs none of its callbacks, so setup can fill the
    // fields before the controller wakes and reads them.
    object->SetActive(false);
    auto* control = object->AddComponent<GameControl>();
    // Set before setup runs, so a test can still switch it on.
    control->loadAudioManager = false;
    setup(*control);
    object->SetActive(true);
    return control;
  }
  GameControl* MakeController() {
    return MakeController([](GameControl&) {});
  }
  // Rounds to the nearest whole frame: 3.9 seconds come to 234 frames, and the added half keeps a
  // quotient just below 234 from being cut to 233. These are real seconds; game time also depends
  // on the time scale.
  void RunSeconds(float realSeconds) { world.Run(static_cast<int>(realSeconds / kFrame + 0.5f), kFrame); }
};

TEST_F(GameControlTest, StarsByLifeLeft) {
  // The pairs sit on both sides of each step: 12 and 13, 19 and 20. Zero life still rates one star
  // because this function looks at life alone; whether the level was won is decided elsewhere.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {12, 1}, {13, 2}, {19, 2}, {20, 3}, {35, 3}};
  for (const auto& [life, stars] : cases) EXPECT_EQ(GameControl::StarsForLife(life), stars) << life;
}

TEST_F(GameControlTest, OnlyAWonLevelEarnsStars) {
  struct Case {
    const char* what;
    int life;
    bool won;
    int stars;
  };
  // The timed loss is the telling row: 20 life would rate three stars by StarsForLife, yet a lost
  // level earns none.
  const Case cases[] = {
      {"won with 20 life", 20, true, 3},
      {"won with 13 life", 13, true, 2},
      {"won with 1 life", 1, true, 1},
      {"lost with life left (a timed loss)", 20, false, 0},
      {"lost at 0 life", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A finished game ignores further results, so each case needs a new controller. The fixture's
    // journal goes with the old objects, so this test must not read it.
    world.DestroySceneObjects();
    MakeController([&](GameControl& gc) { gc.playerLife = c.life; });
    EXPECT_EQ(GameControl::GetStarsEarned(), 0);  // nothing before the end
    GameControl::GameOver(c.won);
    EXPECT_EQ(GameControl::GetStarsEarned(), c.stars);
  }
}

TEST_F(GameControlTest, StartUpRunsInItsOrderAndSkipsWhatTheSceneLacks) {
  // The scene holds a grid generator, a perk, a build manager and an indicator control, but no path finder and no
  // ability manager.
  auto* generator = world.CreateObject("NodeGenerator")->AddComponent<Vantor::NodeGenerator>();
  auto* perks = world.CreateObject("PerkManager")->AddComponent<Vantor::PerkManager>();
  auto* build = world.CreateObject("BuildManager")->AddComponent<Vantor::BuildManager>();
  auto* indicators = world.CreateObject("IndicatorControl")->AddComponent<Vantor::IndicatorControl>();
  GameObject* rscObject = world.CreateObject("ResourceManager");
  rscObject->AddComponent<Vantor::ResourceManager>();
  // Stands for a scale left over from an earlier scene; waking the controller has to put it back
  // to 1.
  Time::SetTimeScale(0.25f);

  GameControl* control = MakeController([](GameControl& c) {
    // Waking overwrites two of these three settings, PounamuEarned with 0 and mainMenu with the
    // level select screen, while timeStep is kept and becomes the fixed time step.
    c.PounamuEarned = 7;
    c.timeStep = 0.01f;
    c.mainMenu = "Elsewhere";
  });
  // No frame has run yet, so everything down to the resource count is the work of waking alone.
  // The pool manager is created although the scene has none, but the absent path finder and
  // ability manager stay empty.
  EXPECT_TRUE(Vantor::ObjectPoolManager::instance);
  EXPECT_TRUE(Hub::IsDBInitialised());
  EXPECT_EQ(Vantor::NodeGenerator::instance.get(), generator);
  EXPECT_FALSE(Vantor::PathFinder::instance);
  EXPECT_EQ(Vantor::PerkManager::instance.get(), perks);
  EXPECT_EQ(Vantor::BuildManager::instance.get(), build);
  EXPECT_FALSE(Vantor::AbilityManager::instance);
  EXPECT_EQ(Vantor::IndicatorControl::instance.get(), indicators);
  EXPECT_EQ(GameControl::instance.get(), control);
  EXPECT_EQ(control->PounamuEarned, 0);
  EXPECT_EQ(control->mainMenu, "Screen_LevelSelect");
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Vantor::ResourceManager::GetResourceCount(), 2);

  world.Step(kFrame);  // before the first frame: towers, shoot objects, cap, regeneration
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(28, 28));
}

TEST_F(GameControlTest, ACreepReachingTheEndWithTooLittleLifeLeftEndsTheGameLost) {
  MakeController([](GameControl& c) { c.playerLife = 2; });
  // Switched on first, so that the end of the game has something to undo: the scale must fall back
  // to 1.
  GameControl::FastForwardOn();
  GameControl::OnCreepReachDestination(3);
  EXPECT_EQ(GameControl::GetPlayerLife(), 0);
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_FALSE(GameControl::HasPlayerWon());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  GameControl::OnCreepReachDestination(1);  // still lowers life (not below 0); the game stays lost
  EXPECT_EQ(GameControl::GetPlayerLife(), 0);
  // The events carry the cost asked for, not the life really lost: with 2 life left, a cost of 3
  // is still told as -3. Fast-forward goes off before the loss is announced, and the later creep
  // adds a life event but no second "lost".
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ff-on", "life-3", "ff-off", "lost", "life-1"}));
}

// Life and its gains and costs come from data: the extremes saturate instead of overflowing.
TEST_F(GameControlTest, LifeArithmeticSaturatesAtTheExtremes) {
  MakeController([](GameControl& c) { c.playerLife = std::numeric_limits<int>::max(); });
  GameControl::GainLife(std::numeric_limits<int>::max());
  EXPECT_EQ(GameControl::GetPlayerLife(), std::numeric_limits<int>::max());
  // The lowest int has no positive counterpart in an int, so simply negating this cost would
  // overflow; the gain has to be clamped, and life stays at the maximum.
  GameControl::OnCreepReachDestination(std::numeric_limits<int>::min());  // a "cost" that gives life
  EXPECT_EQ(GameControl::GetPlayerLife(), std::numeric_limits<int>::max());
  EXPECT_FALSE(GameControl::IsGameOver());
  // Highest value minus highest value is exactly 0, and reaching 0 is already a loss.
  GameControl::OnCreepReachDestination(std::numeric_limits<int>::max());
  EXPECT_EQ(GameControl::GetPlayerLife(), 0);
  EXPECT_TRUE(GameControl::IsGameOver());
}

TEST_F(GameControlTest, OnlyTheFirstGameOverCounts) {
  MakeController();
  GameControl::GameOver(true);
  GameControl::GameOver(false);
  EXPECT_TRUE(GameControl::HasPlayerWon());
  // The "ff-off" event comes even though fast-forward was never on, so listeners must accept an
  // off without an on.
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ff-off", "won"}));
  GameControl::ResumeGame();  // nothing leaves Over but Resume and Pause, which the interface offers only in play
  EXPECT_TRUE(GameControl::IsGamePlaying());
}

TEST_F(GameControlTest, AGameOverAskedForWhileEndingIsIgnored) {
  MakeController();
  GameObject* other = world.CreateObject("Loser");
  other->AddComponent<Journal>();
  // Game over raises the fast-forward event before its result, so this handler asks for a loss in
  // the middle of a win. The controller must therefore count the game as ended before it raises
  // its first event, or the nested call would get through.
  Hub::onFastForwardE.Subscribe(*other, [](bool) { GameControl::GameOver(false); });
  GameControl::GameOver(true);
  EXPECT_TRUE(GameControl::HasPlayerWon());
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ff-off", "won"}));
}

TEST_F(GameControlTest, GameOverRemembersResourcesForTheNextLevel) {
  // AddComponent wakes the manager before this list is assigned, and no frame runs before the game
  // ends, so the values must be picked up later than its waking.
  world.CreateObject("ResourceManager")->AddComponent<Vantor::ResourceManager>()->startingValueList = {42, 1};
  // The list is static and may hold an earlier test's values, which would hide a game over that
  // saves nothing.
  Vantor::ResourceManager::lastLevelValueList.clear();
  MakeController();
  GameControl::GameOver(true);
  EXPECT_EQ(Vantor::ResourceManager::lastLevelValueList, (std::vector<int>{42, 1}));
}

TEST_F(GameControlTest, LifeGainsStopAtTheCapButReportWhatWasAsked) {
  MakeController([](GameControl& c) {
    c.capLife = true;
    c.playerLifeCap = 20;
    c.playerLife = 25;
  });
  world.Step(kFrame);
  EXPECT_EQ(GameControl::GetPlayerLife(), 20);  // capped before the first frame
  GameControl::OnCreepReachDestination(1);
  // Life goes 20, 19, then 24 cut back to 20: one point is really gained, but the event reports
  // the five asked for.
  GameControl::GainLife(5);
  EXPECT_EQ(GameControl::GetPlayerLife(), 20);
  EXPECT_EQ(GameControl::GetPlayerLifeCap(), 20);
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"life-1", "life5"}));
}

TEST_F(GameControlTest, WithoutACapLifeIsUnbounded) {
  MakeController();
  EXPECT_EQ(GameControl::GetPlayerLifeCap(), -1);
  // The default life is 10, so this gives 110 and the next call takes it to -90. A negative gain
  // is no creep's arrival, so the loss check does not run.
  GameControl::GainLife(100);
  EXPECT_EQ(GameControl::GetPlayerLife(), 110);
  GameControl::GainLife(-200);  // no lower bound and no game over here
  EXPECT_EQ(GameControl::GetPlayerLife(), -90);
  EXPECT_FALSE(GameControl::IsGameOver());
}

TEST_F(GameControlTest, LifeRegeneratesOnGameTime) {
  MakeController([](GameControl& c) { c.enableLifeGen = true; });
  GameControl::FastForwardOn();  // 2.5 times: ten game seconds in four real ones
  // 3.9 real seconds at 2.5 times are 9.75 game seconds, just short of the ten that one life
  // takes; 0.2 more make 10.25.
  RunSeconds(3.9f);
  EXPECT_EQ(GameControl::GetPlayerLife(), 10);
  RunSeconds(0.2f);
  EXPECT_EQ(GameControl::GetPlayerLife(), 11);
  GameControl::PauseGame();
  // At scale 0 these ten real seconds add no game time, so nothing regenerates.
  RunSeconds(10);
  EXPECT_EQ(GameControl::GetPlayerLife(), 11);
}

TEST_F(GameControlTest, PauseAndResumeKeepFastForward) {
  MakeController([](GameControl& c) { c.ffSpeed = 3; });
  GameControl::FastForward(true);
  EXPECT_EQ(Time::timeScale(), 3.0f);
  EXPECT_TRUE(GameControl::IsFastForwardOn());
  GameControl::PauseGame();
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Pausing sets the scale to 0 but keeps the fast-forward setting apart from it, so resuming
  // finds 3 again. Once fast-forward is off, the same pair of calls ends at 1.
  GameControl::ResumeGame();
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_EQ(Time::timeScale(), 3.0f);
  GameControl::FastForwardOff();
  GameControl::PauseGame();
  GameControl::ResumeGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameControlTest, DelayedGameOverWaitsGameSeconds) {
  MakeController();
  GameControl::GameOverDelayed(1.5f, true);
  // The checks fall a tenth of a second either side of the delay, at 84 and then 96 frames, which
  // leaves room for frame rounding.
  RunSeconds(1.4f);
  EXPECT_FALSE(GameControl::IsGameOver());
  RunSeconds(0.2f);
  EXPECT_TRUE(GameControl::IsGameOver());
  EXPECT_TRUE(GameControl::HasPlayerWon());
}

TEST_F(GameControlTest, StartGameAndQueries) {
  MakeController([](GameControl& c) {
    c.levelID = 4;
    c.sellTowerRefundRatio = 0.6f;
  });
  EXPECT_FALSE(GameControl::IsGameStarted());
  GameControl::StartGame();
  EXPECT_TRUE(GameControl::IsGameStarted());
  EXPECT_EQ(GameControl::GetLevelID(), 4);
  EXPECT_FLOAT_EQ(GameControl::GetSellTowerRefundRatio(), 0.6f);
  EXPECT_EQ(GameControl::GetGameState(), Vantor::_GameState::Play);
}

TEST_F(GameControlTest, WithoutAControllerQueriesAnswerDefaultsAndCommandsDoNothing) {
  // The instance is static, but it empties when its object is destroyed, so controllers of earlier
  // tests do not show here.
  EXPECT_FALSE(GameControl::instance);
  EXPECT_FALSE(GameControl::IsGameStarted());
  // With no controller the game counts as playing though not as started, so callers must not take
  // one answer for the other.
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_EQ(GameControl::GetPlayerLifeCap(), -1);
  EXPECT_EQ(GameControl::GetLevelID(), 1);
  GameControl::GameOver(false);
  GameControl::OnCreepReachDestination(5);
  GameControl::FastForwardOn();
  EXPECT_TRUE(journal->entries.empty());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameControlTest, LoadingNoSceneOnlyWarns) {
  MakeController();
  // Paused first to show that a refused load leaves the time scale alone; a load that goes ahead
  // would set it back to 1.
  GameControl::PauseGame();
  LogCapture log;
  GameControl::Load("");
  GameControl::LoadNextScene();  // nextScene is empty too
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  // The text is matched letter for letter, its spelling included.
  EXPECT_TRUE(log.Contains("Trying to load unspecificed scene", LogLevel::Warning));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameControlTest, SelectFindsOnlyTowersOnTheTowerLayer) {
  MakeController();
  GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  // Builds the unit while inactive, so that it wakes with its layer, collider, kind and one stats
  // entry already in place.
  auto place = [&](float x, int layer, bool isTower) {
    GameObject* object = world.CreateObject("Unit");
    object->SetActive(false);
    object->SetLayer(layer);
    object->transform().SetPosition({x, 0, 0});
    object->AddComponent<SphereCollider>(1.0f);
    auto* unit = object->AddComponent<Vantor::Unit>();
    unit->isTower = isTower;
    unit->stats.emplace_back();
    object->SetActive(true);
    return unit;
  };
  Vantor::Unit* tower = place(0, Hub::GetLayerTower(), true);
  world.Step(kFrame);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  Vec3 onTower = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_EQ(GameControl::Select({onTower.x, onTower.y, 0}), tower);
  // 300 pixels away the ray misses the sphere of radius 1, and a miss answers null.
  EXPECT_EQ(GameControl::Select({onTower.x, onTower.y + 300, 0}), nullptr);

  tower->gameObject()->SetLayer(Hub::GetLayerCreep());  // a tower off its layer is not found
  world.Step(kFrame);
  EXPECT_EQ(GameControl::Select({onTower.x, onTower.y, 0}), nullptr);
  // The layer is put back before isTower is cleared, so each null answer has a single cause.
  tower->gameObject()->SetLayer(Hub::GetLayerTower());
  tower->isTower = false;  // nor is a unit on the tower layer that is no tower
  world.Step(kFrame);
  EXPECT_EQ(GameControl::Select({onTower.x, onTower.y, 0}), nullptr);
}

TEST_F(GameControlTest, SelectDefenderAnswersOnlyDefenders) {
  MakeController();
  GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  GameObject* object = world.CreateObject("Creep");
  object->SetActive(false);
  object->SetLayer(Hub::GetLayerDefender());
  object->AddComponent<SphereCollider>(1.0f);
  auto* creep = object->AddComponent<Vantor::UnitCreep>();
  creep->stats.emplace_back();
  creep->type = Vantor::_CreepType::Offense;
  object->SetActive(true);
  // Set again after waking, so the pick meets this layer whatever waking did to it.
  object->SetLayer(Hub::GetLayerDefender());  // an attacker standing on the defender layer
  world.Step(kFrame);
  Vec3 screen = Camera::main()->WorldToScreenPoint({0, 0, 0});
  EXPECT_EQ(GameControl::SelectDefender({screen.x, screen.y, 0}), nullptr);
  creep->type = Vantor::_CreepType::Defense;
  // Only the type has changed and no frame has run, so the kind is read at the moment of the pick.
  EXPECT_EQ(GameControl::SelectDefender({screen.x, screen.y, 0}), creep);
  EXPECT_EQ(GameControl::Select({screen.x, screen.y, 0}), nullptr);  // not on the tower layer
}

TEST_F(GameControlTest, ACreepsLifeCostIsTaken) {
  MakeController([](GameControl& c) { c.playerLife = 5; });
  GameObject* object = world.CreateObject("Creep");
  object->SetActive(false);
  auto* creep = object->AddComponent<Vantor::UnitCreep>();
  creep->stats.emplace_back();
  creep->lifeCost = 2;
  object->SetActive(true);
  // This overload takes the cost from the creep itself: 5 life less a lifeCost of 2 leaves 3.
  GameControl::OnCreepReachDestination(creep);
  EXPECT_EQ(GameControl::GetPlayerLife(), 3);
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"life-2"}));
}

}  // namespace
