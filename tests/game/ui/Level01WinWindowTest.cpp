// Level01 and Level02 played to a win in a real window through SDL's own event queue, once with the mouse and once with a
// finger, as a person would: towers are built by tapping build points and the build menu's buttons, upgraded from
// the tower panel, the first wave is started and the game fast-forwarded from the HUD, until the victory screen
// shows its stars. The frames are 1/30 s (a slow phone), so the fast-forwarded level takes some 2,500 of them.
// Needs a display (for example xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIBuildButton.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UITowerView.hpp"
#include "tests/support/window/LevelWindowPlayer.hpp"
#include "tests/support/window/WindowEvents.hpp"

namespace {

using namespace engine;
using namespace Vantor;

constexpr float kFrame = 1.0f / 30.0f;

// One move of the player: build the tower named `tower` from the build menu on build point `point`, or upgrade the
// tower standing there through the panel's first upgrade button. Towers are named, not numbered: the level offers
// only some of them.
struct Move {
  enum Kind { Build, Upgrade } kind;
  int point;
  const char* tower = "";
};

// The build menu's index of the tower with this name, or -1 when the level does not offer it.
int TowerIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(BuildManager::GetTowerList().size()); ++i)
    if (const UnitTower* sample = BuildManager::GetSampleTower(i); sample && sample->unitName == name) return i;
  return -1;
}

// The opening the headless bot wins Level01 with: archers and stone throwers on the build points that take them,
// two barracks, then upgrades.
const Move kPlan[] = {{Move::Build, 3, "Rock Pā"},          {Move::Build, 7, "Forest Pā"},
                      {Move::Build, 2, "Forest Pā"},        {Move::Build, 6, "Rock Pā"},
                      {Move::Build, 5, "Warriors' House"},  {Move::Build, 4, "Forest Pā"},
                      {Move::Upgrade, 3},                   {Move::Build, 0, "Warriors' House"},
                      {Move::Upgrade, 7},                   {Move::Upgrade, 4},
                      {Move::Upgrade, 2},                   {Move::Upgrade, 3},
                      {Move::Upgrade, 7},                   {Move::Build, 1, "Rock Pā"},
                      {Move::Upgrade, 2},                   {Move::Upgrade, 6},
                      {Move::Upgrade, 6},                   {Move::Upgrade, 4},
                      {Move::Upgrade, 1},                   {Move::Upgrade, 1}};

struct Player : testsupport::LevelWindowPlayer {
  std::map<int, int> towerOnPoint;  // build point -> the instance ID of the tower built there

  static int Kura() { return ResourceManager::GetResourceList()[0].value; }
  UnitTower* TowerOn(int point) {
    const auto found = towerOnPoint.find(point);
    return found == towerOnPoint.end() ? nullptr : PlayerCommands::FindTower(found->second);
  }

  // What the move costs now, or -1 when it cannot be made (nothing to upgrade, no such upgrade).
  int Price(const Move& move) {
    if (move.kind == Move::Build) {
      if (TowerOn(move.point)) return -1;
      const UnitTower* sample = BuildManager::GetSampleTower(TowerIndex(move.tower));
      return sample ? sample->GetCost(0)[0] : -1;
    }
    const UnitTower* tower = TowerOn(move.point);
    if (!tower || tower->ReadyToBeUpgrade() == 0) return -1;
    const std::vector<int> cost = tower->GetCost(0);
    return cost.empty() ? -1 : cost[0];
  }

  // Taps the build point, then the planned tower's button (or the first one the point offers).
  void BuildOn(const Move& move) {
    Tap(ScreenOf(BuildManager::instance->buildPlatforms[move.point]->transform().position()));
    ASSERT_TRUE(UIBuildButton::IsOn()) << "a tap on build point " << move.point << " opens the build menu";
    const UIBuildButton& menu = *UIBuildButton::GetInstance();
    const int button = TowerIndex(move.tower);
    ASSERT_NE(std::find(menu.activeButtonList.begin(), menu.activeButtonList.end(), button),
              menu.activeButtonList.end()) << "build point " << move.point << " offers " << move.tower;
    std::vector<int> before;
    for (UnitTower* t : world.FindObjectsOfType<UnitTower>()) before.push_back(t->instanceID);
    Tap(menu.buttonList[button].rectT->screenRect().center());
    EXPECT_FALSE(UIBuildButton::IsOn()) << "the menu closes after a build";
    for (UnitTower* t : world.FindObjectsOfType<UnitTower>())
      if (!t->isSampleTower && std::find(before.begin(), before.end(), t->instanceID) == before.end())
        towerOnPoint[move.point] = t->instanceID;
    ASSERT_NE(TowerOn(move.point), nullptr) << "the button built a tower on point " << move.point;
  }

  // Taps the tower, waits for its panel and taps the first upgrade button. Another tower's panel still open is
  // closed first with the back key, as it may cover the tower tapped.
  void UpgradeOn(const Move& move) {
    UnitTower* tower = TowerOn(move.point);
    if (UITowerView::IsOn() && UITowerView::instance->currentTower.get() != tower) {
      Push(testsupport::Key(SDL_KEYDOWN, SDLK_ESCAPE));
      Push(testsupport::Key(SDL_KEYUP, SDLK_ESCAPE));
      ASSERT_TRUE(StepUntil([] { return !UITowerView::IsOn(); }, 30)) << "the back key closes the tower panel";
    }
    Tap(ScreenOf(tower->transform().position()));
    ASSERT_TRUE(StepUntil([tower] { return UITowerView::IsOn() && UITowerView::instance->currentTower.get() == tower; },
                          30))
        << "the panel of the tower on " << move.point;
    const int kura = Kura();
    TapElement("TowerPanel/Panel/Upgrade1");
    EXPECT_LT(Kura(), kura) << "the upgrade of the tower on point " << move.point << " was paid for";
  }

  bool Busy() {
    for (const auto& [point, id] : towerOnPoint)
      if (const UnitTower* t = PlayerCommands::FindTower(id); t && t->IsInConstruction()) return true;
    return false;
  }
};

int LitStars() {
  int lit = 0;
  for (const auto& huia : UIGameOver::instance->_huia)
    if (huia.get() && huia->activeSelf()) ++lit;
  return lit;
}

// Level02 is played without a fixed plan, as a newcomer might: towers in turn on every free ordinary build point
// (the maze is left alone), then the cheapest upgrade, each as soon as it can be paid for.
const char* const kLevel02Kinds[] = {"Rock Pā", "Forest Pā", "Poison Pā", "Warriors' House"};

// The next move for the generic player, or false when nothing can be paid for now.
bool NextGenericMove(Player& p, Move& move) {
  const auto& platforms = BuildManager::instance->buildPlatforms;
  int built = static_cast<int>(p.towerOnPoint.size());
  for (int point = 0; point < static_cast<int>(platforms.size()); ++point) {
    const PlatformTD* platform = platforms[static_cast<size_t>(point)].get();
    if (!platform || platform->walkable || p.TowerOn(point)) continue;
    // The next kind in turn that this point takes.
    for (size_t k = 0; k < std::size(kLevel02Kinds); ++k) {
      const char* kind = kLevel02Kinds[(static_cast<size_t>(built) + k) % std::size(kLevel02Kinds)];
      const UnitTower* sample = BuildManager::GetSampleTower(TowerIndex(kind));
      const auto& takes = platform->availableTowerIDList;
      if (!sample || std::find(takes.begin(), takes.end(), sample->templateID) == takes.end()) continue;
      move = {Move::Build, point, kind};
      const int price = p.Price(move);
      return price >= 0 && price <= Player::Kura();
    }
  }
  int cheapest = -1;
  for (const auto& [point, id] : p.towerOnPoint) {
    const Move upgrade{Move::Upgrade, point};
    const int price = p.Price(upgrade);
    if (price >= 0 && (cheapest < 0 || price < p.Price({Move::Upgrade, cheapest}))) cheapest = point;
  }
  if (cheapest < 0) return false;
  move = {Move::Upgrade, cheapest};
  return p.Price(move) <= Player::Kura();
}

// The next move to make and whether it can be paid for now; false when there is none for now.
using MoveSource = std::function<bool(Player&, Move&)>;

// Level01's opening, move by move; a move that cannot be made is skipped.
MoveSource Level01Plan() {
  auto next = std::make_shared<size_t>(0);
  return [next](Player& p, Move& move) {
    while (*next < std::size(kPlan) && p.Price(kPlan[*next]) < 0) ++*next;
    if (*next >= std::size(kPlan) || p.Price(kPlan[*next]) > Player::Kura()) return false;
    move = kPlan[(*next)++];
    return true;
  };
}

// Plays `level` through taps until it ends: a move whenever the source has one that can be paid for, the first wave
// started and fast-forwarded once two moves stand. Then checks the victory screen and its stars.
void PlayToAWin(const char* level, bool touch, const MoveSource& nextMove, int frameLimit) {
  Random::Seed(3);
  PlayerPrefs::UseMemoryBackend();
  Resources::Clear();
  ::Vantor::Vantor::ResetDB();
  ResourceManager::lastLevelValueList.clear();
  LogCapture log;
  World world{PlatformServices()};
  Player p{{world, touch, kFrame, 7}, {}};
  ASSERT_TRUE(SceneManager::LoadSceneNow(level));
  SpawnManager::instance->autoStart = false;  // the player starts the first wave
  p.Step();
  p.Step();

  int moves = 0;
  bool started = false;
  for (int frame = 0; frame < frameLimit && !GameControl::IsGameOver(); ++frame) {
    p.Step();
    if (frame % 15 != 0 || p.Busy() || UITowerView::IsSettingRallyPoint()) continue;
    Move move{Move::Build, 0};
    if (nextMove(p, move)) {
      if (move.kind == Move::Build)
        p.BuildOn(move);
      else
        p.UpgradeOn(move);
      if (::testing::Test::HasFatalFailure()) return;
      ++moves;
    }
    if (!started && moves >= 2) {
      // Two towers stand: start the waves and hurry them along.
      p.TapElement("SpawnButton");
      ASSERT_TRUE(p.StepUntil([] { return SpawnManager::GetCurrentWaveID() >= 0; }, 30));
      p.TapElement("FFButton");
      ASSERT_TRUE(GameControl::IsFastForwardOn());
      started = true;
    }
  }
  ASSERT_TRUE(GameControl::IsGameOver()) << level << " did not end in time; moves made: " << moves;
  EXPECT_GT(GameControl::GetPlayerLife(), 0) << level << " was lost";
  ASSERT_TRUE(p.StepUntil([] { return UIGameOver::IsShown(); }, 60));
  EXPECT_TRUE(UIGameOver::instance->_VictoryObject->activeSelf());
  const int stars = PlayerPrefUtil::GetLevelStars(level);
  EXPECT_GE(stars, 1);
  EXPECT_EQ(LitStars(), stars) << "the victory screen shows the stars the level earned";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct Level01WinWindow : ::testing::TestWithParam<bool> {};

TEST_P(Level01WinWindow, BuildsUpgradesAndFastForwardsToTheVictoryScreen) {
  if (!testsupport::DisplayPresent())
    GTEST_SKIP() << "no display: window tests need one (scripts/test.sh runs them under xvfb-run)";
  ASSERT_TRUE(testsupport::OpenLevelWindow("Vantor Level01 test", VANTOR_DATA_DIR)) << SDL_GetError();
  // 204 s of game time won the bot Level01; the limits leave room for a slower defence.
  PlayToAWin("Level01", GetParam(), Level01Plan(), 6000);
  if (!::testing::Test::HasFatalFailure()) PlayToAWin("Level02", GetParam(), NextGenericMove, 12000);
  testsupport::CloseLevelWindow();
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, Level01WinWindow, ::testing::Values(false, true), testsupport::MouseOrTouch);

}  // namespace
