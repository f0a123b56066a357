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
#include "engine/render/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"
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

  GameObject* Element(std::string_view name) {
    return Interface::FindChild(*UIMainControl::instance->interfaceObj.get(), name);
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

}  // namespace
