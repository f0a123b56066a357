// Level01 played in a real window through SDL's own event queue, with the mouse and with a finger: build a tower on
// a build point, upgrade it, sell it, start the wave, close its tutorial cards, fast-forward, pause (switching hints
// off and on) and resume; the game state is checked after
// each step and the HUD's pixels; then the level is lost and the game-over screen leads back to the map. Needs a
// display (for example xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/RenderTestData.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/CameraControl.hpp"
#include "game/ui/UIBuildButton.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UITowerView.hpp"
#include "tests/support/window/LevelWindowPlayer.hpp"
#include "tests/support/window/WindowEvents.hpp"
#include "game/ui/Hints.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "engine/core/Time.hpp"
#include "game/ui/UI_Tutorial.hpp"
#include "game/ui/UI_TutorialDisplay.hpp"

namespace {

using namespace engine;
using namespace Vantor;

using testsupport::Finger;
using testsupport::MouseButton;
using testsupport::MouseMotion;
using testsupport::Wheel;

struct LevelWindow : testsupport::LevelWindowPlayer {
  /// For waits measured in real time (animations, loading on another thread): frames until `done` or `seconds` of
  /// the clock on the wall, however slow the machine.
  bool StepUntilRealSeconds(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) Step();
    return done();
  }
  // A drag in six steps; the view then glides to rest.
  void Drag(Vec2 from, Vec2 by) {
    Push(touch ? Finger(SDL_FINGERDOWN, finger, from) : MouseButton(SDL_MOUSEBUTTONDOWN, from));
    for (int i = 1; i <= 6; ++i) {
      const Vec2 at = from + by * (static_cast<float>(i) / 6);
      Push(touch ? Finger(SDL_FINGERMOTION, finger, at) : MouseMotion(at));
    }
    Push(touch ? Finger(SDL_FINGERUP, finger, from + by) : MouseButton(SDL_MOUSEBUTTONUP, from + by));
    StepUntil([] { return false; }, 40);
  }
  std::string TextOf(std::string_view path) {
    GameObject* element = Element(path);
    const Text* text = element ? element->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "(none)";
  }
  // The tutorial card open now; nullptr when none is.
  UI_Tutorial* OpenCard() {
    const UI_TutorialDisplay* display = UI_TutorialDisplay::Instance.get();
    return display && display->_tutorialOpen ? display->Current() : nullptr;
  }
  std::string CardText(UI_Tutorial& card, std::string_view name) {
    GameObject* element = Interface::FindChild(*card.gameObject(), name);
    const Text* text = element ? element->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "(none)";
  }
  // Taps the card's next or close button and waits for its fade-out to hand over.
  void CloseCard(UI_Tutorial& card) {
    GameObject* next = Interface::FindChild(*card.gameObject(), "Next");
    ASSERT_NE(next, nullptr);
    Tap(next->GetComponent<RectTransform>()->screenRect().center());
    StepUntil([&] { return OpenCard() != &card; }, 60);
    Step();  // the display opens a following card in its next frame
    Step();
  }
  UnitTower* OnlyTower() {
    UnitTower* found = nullptr;
    int count = 0;
    for (UnitTower* t : world.FindObjectsOfType<UnitTower>())
      if (!t->isSampleTower && !t->gameObject()->destroyRequested()) found = (++count, t);
    return count == 1 ? found : nullptr;
  }

  // Taps build point `platform` and the first tower it offers; answers the tower once it stands.
  UnitTower* BuildOn(int platform) {
    Tap(ScreenOf(BuildManager::instance->buildPlatforms[platform]->transform().position()));
    EXPECT_TRUE(UIBuildButton::IsOn()) << "the build menu opens on the build point";
    if (!UIBuildButton::IsOn()) return nullptr;
    const UIBuildButton& menu = *UIBuildButton::GetInstance();
    Tap(menu.buttonList[menu.activeButtonList.front()].rectT->screenRect().center());
    UnitTower* tower = OnlyTower();
    EXPECT_NE(tower, nullptr) << "the button built a tower";
    if (!tower) return nullptr;
    EXPECT_TRUE(StepUntil([&] { return !tower->IsInConstruction(); }));
    return tower;
  }
};

void PlayLevel01(bool touch) {
  Random::Seed(3);
  PlayerPrefs::UseMemoryBackend();
  Resources::Clear();
  ::Vantor::Vantor::ResetDB();
  ResourceManager::lastLevelValueList.clear();
  LogCapture log;
  const Hints::OffForRun cardsShown{false};  // a player at the window sees the level's cards
  World world{PlatformServices()};
  LevelWindow w{{world, touch}};
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
  // The player starts the waves here, however long the building takes.
  SpawnManager::instance->autoStart = false;
  w.Step();
  w.Step();
  EXPECT_EQ(w.TextOf("TopBar/Wave"), "0/8");

  // Build: the kura go down by the tower's price.
  const int kura = ResourceManager::GetResourceList()[0].value;
  UnitTower* tower = w.BuildOn(0);
  ASSERT_NE(tower, nullptr);
  const int afterBuild = ResourceManager::GetResourceList()[0].value;
  EXPECT_LT(afterBuild, kura);
  EXPECT_EQ(w.TextOf("TopBar/Resources/Rsc1"), std::to_string(afterBuild));

  // Upgrade from the panel; pay for it first so that the kura never stop it.
  ResourceManager::GainResource(0, 500);
  w.Tap(w.ScreenOf(tower->transform().position()));
  ASSERT_TRUE(w.StepUntil([] { return UITowerView::IsOn(); }, 30));
  const int level = tower->GetLevel();
  const int instanceID = tower->instanceID;
  const int templateID = tower->templateID;
  w.TapElement("TowerPanel/Panel/Upgrade1");
  ASSERT_TRUE(w.StepUntil([&] {
    UnitTower* now = PlayerCommands::FindTower(instanceID);
    return now && !now->IsInConstruction() && (now != tower || now->GetLevel() > level);
  }));
  tower = PlayerCommands::FindTower(instanceID);
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(tower->GetLevel() > level || tower->templateID != templateID) << "the tower was upgraded";
  EXPECT_LT(ResourceManager::GetResourceList()[0].value, afterBuild + 500) << "the upgrade was paid for";

  // Sell: the panel closes and the tower goes.
  if (!UITowerView::IsOn()) {
    w.Tap(w.ScreenOf(tower->transform().position()));
    ASSERT_TRUE(w.StepUntil([] { return UITowerView::IsOn(); }, 30));
  }
  const int beforeSale = ResourceManager::GetResourceList()[0].value;
  w.TapElement("TowerPanel/Panel/Sell");
  EXPECT_FALSE(UITowerView::IsOn());
  ASSERT_TRUE(w.StepUntil([&] { return w.OnlyTower() == nullptr; }));
  EXPECT_GT(ResourceManager::GetResourceList()[0].value, beforeSale) << "the sale paid back";

  // Start the wave, fast-forward, pause and resume.
  ASSERT_EQ(SpawnManager::GetCurrentWaveID(), -1) << "no wave before the start button";
  w.TapElement("SpawnButton");
  ASSERT_TRUE(w.StepUntil([] { return SpawnManager::GetCurrentWaveID() >= 0; }, 30));
  EXPECT_TRUE(GameControl::IsGameStarted());
  w.Step();
  EXPECT_EQ(w.TextOf("TopBar/Wave"), "1/8");

  // The first wave's two cards: the game waits behind them, "Next" leads to the second, "Close" resumes.
  ASSERT_TRUE(w.StepUntil([&] { return w.OpenCard() != nullptr; }, 30));
  UI_Tutorial* first = w.OpenCard();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(w.CardText(*first, "Title"), "Building");
  EXPECT_EQ(w.CardText(*first, "Next"), "Next");
  w.CloseCard(*first);
  UI_Tutorial* second = w.OpenCard();
  ASSERT_NE(second, nullptr) << "the second card of the wave follows at once";
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(w.CardText(*second, "Title"), "Waves");
  EXPECT_EQ(w.CardText(*second, "Next"), "Close");
  w.CloseCard(*second);
  EXPECT_EQ(w.OpenCard(), nullptr);
  EXPECT_EQ(Time::timeScale(), 1) << "time runs again";
  w.TapElement("FFButton");
  EXPECT_TRUE(GameControl::IsFastForwardOn());
  w.TapElement("MenuButton");
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_TRUE(w.Element("PauseMenu")->activeSelf());
  // The pause menu's check box switches hints off, and on again.
  w.TapElement("PauseMenu/HintsOff");
  EXPECT_FALSE(PlayerPrefUtil::GetHintsOn());
  EXPECT_FALSE(Hints::AreOn());
  w.TapElement("PauseMenu/HintsOff");
  EXPECT_TRUE(PlayerPrefUtil::GetHintsOn());
  w.TapElement("PauseMenu/Resume");
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_TRUE(GameControl::IsFastForwardOn()) << "resuming keeps the fast-forward";
  w.StepUntil([] { return false; }, 20);

  // Look around: a drag pans the level camera the other way, the wheel zooms in.
  const Vec3 rig = CameraControl::instance->transform().position();
  const Vec2 middle{Screen::width() / 2.0f, Screen::height() / 2.0f};
  w.Drag(middle, {200, 0});
  EXPECT_LT(CameraControl::instance->transform().position().x, rig.x - 0.5f) << "the drag panned";
  const float size = Camera::main()->orthographicSize;
  w.Push(Wheel(2));
  w.StepUntil([] { return false; }, 60);
  EXPECT_LT(Camera::main()->orthographicSize, size - 0.5f) << "the wheel zoomed in";

  // The HUD as drawn: the heart's red and the life number's light text on the top bar.
  const auto file = std::filesystem::temp_directory_path() /
                    ("vantor_level_window_" + std::to_string(getpid()) + (touch ? "_touch" : "_mouse") + ".png");
  ASSERT_TRUE(RenderService::Of(world).SavePNG(file));
  {
    rendertest::Picture picture(file);
    ASSERT_TRUE(picture.ok());
    const Vec2 heart = w.CentreOf("TopBar/LifeIcon");
    const SDL_Color red = picture.At(static_cast<int>(heart.x), static_cast<int>(heart.y));
    EXPECT_GT(red.r, 180) << rendertest::Describe(red);
    EXPECT_LT(red.g, 110) << rendertest::Describe(red);
    const Rect bar = w.Element("TopBar")->GetComponent<RectTransform>()->screenRect();
    const SDL_Color back = picture.At(static_cast<int>(bar.xMax()) - 6, static_cast<int>(bar.y) + 4);
    EXPECT_LT(back.r, 90) << "the bar's dark back: " << rendertest::Describe(back);
  }
  std::filesystem::remove(file);

  // Lose the level: the game-over screen comes, and its map button leads back to the level select.
  GameControl::OnCreepReachDestination(GameControl::GetPlayerLife());
  ASSERT_TRUE(w.StepUntil([] { return UIGameOver::IsShown(); }, 120));
  EXPECT_TRUE(w.Element("GameOver/Panel/Loss")->activeSelf());
  ASSERT_TRUE(w.StepUntil([] { return UIGameOver::instance->canvasGroup->alpha == 1; }, 60));
  const std::string map = GameControl::instance->mainMenu;
  w.TapElement("GameOver/Panel/Map");
  // The way back plays its closing animation in real time and loads the map ahead on another thread, so how many
  // frames it spans depends on the machine and its load.
  ASSERT_TRUE(w.StepUntilRealSeconds([&] { return SceneManager::GetActiveSceneName() == map; }, 60));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct LevelInterfaceWindow : ::testing::TestWithParam<bool> {};

TEST_P(LevelInterfaceWindow, BuildUpgradeSellStartFastForwardPauseAndResume) {
  if (!testsupport::DisplayPresent()) GTEST_SKIP() << "no display: window tests need one (scripts/test.sh runs them under xvfb-run)";
  ASSERT_TRUE(testsupport::OpenLevelWindow("Vantor level test", VANTOR_DATA_DIR)) << SDL_GetError();
  PlayLevel01(GetParam());
  testsupport::CloseLevelWindow();
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, LevelInterfaceWindow, ::testing::Values(false, true),
                         testsupport::MouseOrTouch);

}  // namespace
