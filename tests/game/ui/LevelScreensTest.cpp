// The level interface's second half in Level01, headless: the message line's elements, the pause and game-over
// screens, the tutorial cards and the feature gates, the backpack and the perk menu.
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/BlurEffect.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIMessage.hpp"
#include "game/ui/UI_BlurredPause.hpp"
#include "tests/support/HeadlessWorld.hpp"

namespace {

using namespace engine;
using namespace Vantor;

struct RealData {
  RealData() {
    Random::Seed(7);
    PlayerPrefs::UseMemoryBackend();
    Audio::UseNullBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
    Resources::Clear();
    Vantor::Vantor::ResetDB();
    ResourceManager::lastLevelValueList.clear();
    UnitTower::ExitDragNDrop();
    Screen::SetSize(1280, 720);
  }
  ~RealData() {
    Resources::Clear();
    Vantor::Vantor::ResetDB();
  }
};

struct LevelScreensTest : ::testing::Test {
  RealData data;
  World world{PlatformServices()};
  HeadlessInput input;

  void SetUp() override {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
    testsupport::Frames(world, 3);
  }
  void TearDown() override { Time::SetTimeScale(1); }

  // An element by its path of names below the interface ("GameOver/Panel/Map"), each found at any depth.
  GameObject* Element(std::string_view path) {
    GameObject* object = UIMainControl::instance->interfaceObj.get();
    for (std::string_view rest = path; object && !rest.empty();) {
      const auto slash = rest.find('/');
      object = Interface::FindChild(*object, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    }
    return object;
  }
  void Tap(const Vec2& at) {
    input.PressMouse(at);
    testsupport::Frames(world, 1);
    input.ReleaseMouse();
    testsupport::Frames(world, 1);
  }
  void TapElement(std::string_view name) {
    GameObject* element = Element(name);
    ASSERT_NE(element, nullptr) << name;
    ASSERT_TRUE(element->activeInHierarchy()) << name;
    Tap(element->GetComponent<RectTransform>()->screenRect().center());
  }
};

TEST_F(LevelScreensTest, FourMessagesAtOnceTakeFourElementsTheLastANewClone) {
  UIMessage& line = *UIMessage::instance;
  ASSERT_EQ(line.msgList.size(), 3u) << "the template and two clones";
  for (const char* msg : {"one", "two", "three", "four"}) UIMessage::DisplayMessage(msg);
  testsupport::Frames(world, 1);
  ASSERT_EQ(line.msgList.size(), 4u);
  EXPECT_EQ(line.msgList.front().rootObj->name(), "TextMessage4") << "the newest is first";
  EXPECT_EQ(line.msgList.front().label->text, "four");
  for (const UIMsgItem& item : line.msgList) EXPECT_TRUE(item.IsShowing());
  EXPECT_EQ(UIMessage::CurrentMessage(), "four");

  // In real time: they also go while the game is frozen, and a fifth then reuses a free element.
  Time::SetTimeScale(0);
  testsupport::RunSeconds(world, 2.1f);
  for (const UIMsgItem& item : line.msgList) EXPECT_FALSE(item.IsShowing());
  UIMessage::DisplayMessage("five");
  EXPECT_EQ(line.msgList.size(), 4u);
  Vantor::Vantor::OnGameMessage("from the game");
  EXPECT_EQ(UIMessage::CurrentMessage(), "from the game");
}

TEST_F(LevelScreensTest, PauseBlursAndResumingUnderFastForwardRunsAtTheFastForwardSpeed) {
  BlurEffect* blur = Camera::main()->gameObject()->GetComponent<BlurEffect>();
  ASSERT_NE(blur, nullptr);
  GameControl::StartGame();
  GameControl::FastForward(true);
  TapElement("MenuButton");
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_EQ(Time::timeScale(), 0);
  testsupport::Frames(world, 20);  // a quarter of a second of real time while the game stands still
  EXPECT_TRUE(blur->enabled());
  EXPECT_FLOAT_EQ(blur->blurSize, 2);
  for (const char* button : {"PauseMenu/Resume", "PauseMenu/Restart", "PauseMenu/Map"})
    EXPECT_NE(Element(button), nullptr) << button;

  TapElement("Resume");
  testsupport::Frames(world, 20);
  EXPECT_TRUE(GameControl::IsGamePlaying());
  EXPECT_FLOAT_EQ(Time::timeScale(), GameControl::instance->ffSpeed) << "not 1";
  EXPECT_FALSE(blur->enabled()) << "sharp again, and off";
  EXPECT_FALSE(Element("PauseMenu")->activeSelf());

  // The perk menu's close keeps the fast-forward too.
  UIMainControl::OnPerkMenu();
  testsupport::Frames(world, 2);
  UIMainControl::ClosePerkMenu();
  testsupport::Frames(world, 20);
  EXPECT_FLOAT_EQ(Time::timeScale(), GameControl::instance->ffSpeed);
}

TEST_F(LevelScreensTest, GameOverShowsThePanelTheStarsAndTheNextButtonByTheRule) {
  struct Case {
    bool won;
    int life;
    bool alwaysNext;
    int stars;
    bool next;
  };
  // A lost level earns no star, so the loss panel lights none.
  for (const Case c : {Case{true, 20, false, 3, true}, Case{true, 13, false, 2, true}, Case{true, 5, true, 1, true},
                       Case{false, 0, false, 0, false}, Case{false, 0, true, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "won " << c.won << " life " << c.life << " always next " << c.alwaysNext);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
    testsupport::Frames(world, 3);
    ASSERT_NE(UIGameOver::instance, nullptr);
    UIGameOver& screen = *UIGameOver::instance;
    EXPECT_FALSE(UIGameOver::IsShown());
    UIMainControl::instance->alwaysShowNextButton = c.alwaysNext;
    GameControl::instance->playerLife = c.life;
    GameControl::GameOver(c.won);
    testsupport::Frames(world, 30);
    EXPECT_TRUE(UIGameOver::IsShown());
    EXPECT_FLOAT_EQ(screen.canvasGroup->alpha, 1) << "faded in";
    EXPECT_EQ(screen._VictoryObject->activeSelf(), c.won);
    EXPECT_EQ(screen._LossObject->activeSelf(), !c.won);
    EXPECT_EQ(screen.buttonNext->activeSelf(), c.next);
    int lit = 0;
    for (const auto& icon : screen._huia) lit += icon->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, c.stars);
  }
  // Back to the map from the screen.
  const std::string map = GameControl::instance->mainMenu;
  TapElement("GameOver/Panel/Map");
  testsupport::Frames(world, 2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), map);
}

}  // namespace
