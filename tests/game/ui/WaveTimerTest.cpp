// The wave timers of a continuous level with two 20-second waves, and the wave banner.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/creeps/LevelTestWorld.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/MultiLanguageText.hpp"
#include "game/ui/UI_Timer.hpp"
#include "game/ui/UI_TimerController.hpp"
#include "game/ui/UI_WaveText.hpp"

using namespace Vantor;
using testsupport::kFrame;

namespace {

// SetUp builds a continuous spawner, an entrance and one timer dial, but starts no wave. Tests
// call Spawn themselves and then let time run until the countdown is where they want it.
class WaveTimerTest : public level_test::LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    engine::Screen::SetSize(800, 600);
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    MakeLevel(20);
    path = MakePath("Path", {{0, 0, 0}, {10, 0, 0}});
    engine::GameObject* walker = MakeCreepKind("Walker", [](UnitCreep& u) { u.moveSpeed = 0.1f; });
    spawner = MakeSpawner([&](SpawnManager& s) {
      s.spawnMode = _SpawnMode::Continous;
      s.allowSkip = true;
      s.defaultPath = path;
      // Each wave lasts 20 seconds, counted from its spawn, so the time left is simply 20 less the
      // seconds run since then.
      s.waveList = {OneSubWave(Sub(walker, 1, 1), 20), OneSubWave(Sub(walker, 1, 1), 20),
                    OneSubWave(Sub(walker, 1, 1), 20)};
    });
    entrance = world.CreateObject("Entrance");
    // The entrance has to exist by now, because MakeTimers stores its pointer in the timer.
    MakeTimers();
    Frames(1);
  }

  void MakeTimers() {
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* root = world.CreateObject("Timers");
    // Inactive until the dial, its components, its start point and the arrow are in place, so that
    // start-up finds a complete layout.
    root->SetActive(false);
    root->SetParent(canvas);
    controller = root->AddComponent<UI_TimerController>();
    engine::GameObject* dial = world.CreateObject("Timer");
    dial->SetParent(root);
    dial->AddComponent<engine::RectTransform>();
    // The dial shows the time left through fillAmount, which an image uses only in the Filled
    // type.
    dial->AddComponent<engine::Image>()->type = engine::ImageType::Filled;
    dial->AddComponent<engine::Button>();
    timer = dial->AddComponent<UI_Timer>();
    timer->_transformStartPoint = entrance;
    engine::GameObject* arrow = world.CreateObject("Arrow");
    arrow->SetParent(dial);
    arrow->AddComponent<engine::RectTransform>();
    root->SetActive(true);
  }

  // Looks at the dial's own flag. The controller sits on the parent, so it stays active while the
  // dial is hidden and can show it again.
  bool Shown() const { return timer->gameObject()->activeSelf(); }

  PathTD* path = nullptr;
  SpawnManager* spawner = nullptr;
  engine::GameObject* entrance = nullptr;
  UI_TimerController* controller = nullptr;
  UI_Timer* timer = nullptr;
};

// The dial appears only for the last ten seconds. After 8 seconds 12 are left and it is hidden;
// after 15 seconds 5 are left and it is 5 / 10 full. At 20.5 seconds the second wave has begun
// with about 19.5 left, which hides it again.
TEST_F(WaveTimerTest, HiddenAtTwelveSecondsHalfFullAtFive) {
  EXPECT_FALSE(Shown()) << "no wave pending before the first";
  SpawnManager::Spawn();
  RunSeconds(8);
  // Time advances in whole frames, so the countdown may be off by a frame or two.
  EXPECT_NEAR(SpawnManager::GetTimeToNextSpawn(), 12, 2 * kFrame);
  EXPECT_FALSE(Shown());
  RunSeconds(7);
  EXPECT_NEAR(SpawnManager::GetTimeToNextSpawn(), 5, 2 * kFrame);
  ASSERT_TRUE(Shown());
  EXPECT_NEAR(timer->_imageRadialTimer->fillAmount, 0.5f, 0.01f);
  RunSeconds(5.5f);
  EXPECT_EQ(spawner->currentWaveID, 1);
  EXPECT_FALSE(Shown()) << "a fresh wave's countdown starts above ten seconds";
}

TEST_F(WaveTimerTest, ATapCallsTheNextWaveThroughTheCommands) {
  SpawnManager::Spawn();
  RunSeconds(15);
  ASSERT_TRUE(Shown());
  std::vector<std::string> commands;
  engine::Object listener;
  // The callback writes to a local vector by reference, so it must not be called once this test
  // has returned.
  PlayerCommands::onCommandE.Subscribe(listener, [&](const PlayerCommand& c, const std::string&) {
    commands.push_back(PlayerCommands::KindName(c.kind));
  });
  // Compared with the value before the press rather than a fixed number, so the check covers the
  // tap alone.
  const int before = spawner->currentWaveID;
  timer->_timerButton->Press();
  EXPECT_EQ(spawner->currentWaveID, before + 1);
  // Exactly one command shows that the tap went through PlayerCommands, and did so once. A button
  // calling the spawner directly would raise the wave number but leave this list empty.
  EXPECT_EQ(commands, (std::vector<std::string>{"SpawnNextWave"}));
}

TEST_F(WaveTimerTest, AnOffScreenEntranceClampsToThePaddedBorderWithTheArrowTowardsIt) {
  engine::Camera* camera = engine::Camera::main();
  // The world point under the middle of the 800 x 600 screen. Moving 1000 units from it along x
  // puts the entrance far beyond the border while its height on screen stays at 300.
  const engine::Vec3 centre = camera->ScreenToWorldPoint({400, 300, 0});
  entrance->transform().SetPosition(centre + engine::Vec3(1000, 0, 0));
  SpawnManager::Spawn();
  RunSeconds(15);
  ASSERT_TRUE(Shown());
  // A thirtieth of the screen height plus 44: 20 + 44 = 64. The right-hand limit is therefore 800
  // - 64 = 736, and the left-hand one is 64.
  EXPECT_FLOAT_EQ(timer->_padding, 600.0f / 30 + 44);
  const engine::Vec2 p = timer->ClampedScreenPoint();
  EXPECT_FLOAT_EQ(p.x, 800 - timer->_padding);
  EXPECT_NEAR(p.y, 300, 0.5f);
  const engine::Transform& arrow = timer->_imageArrow->transform();
  EXPECT_GT(arrow.localPosition().x, 0) << "the arrow sits on the side of the entrance";
  // A turn of -90 degrees about z takes an arrow that points up to one that points right.
  // Comparing the angle between the rotations accepts 270 degrees as the same direction.
  EXPECT_NEAR(engine::Quaternion::Angle(arrow.localRotation(), engine::Quaternion::Euler(0, 0, -90)), 0, 0.5f);

  entrance->transform().SetPosition(centre + engine::Vec3(-1000, 0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(timer->ClampedScreenPoint().x, timer->_padding);
}

// Builds a banner with two panels, one for normal waves and one for the boss. Tests announce waves
// through the OnNewWave event, not by calling the banner.
class WaveBannerTest : public level_test::LevelTestWorld {
 protected:
  void SetUp() override {
    LevelTestWorld::SetUp();
    engine::GameObject* root = world.CreateObject("WaveBanner");
    root->SetActive(false);
    banner = root->AddComponent<UI_WaveText>();
    engine::GameObject* display = Child(root, "WaveText");
    engine::GameObject* normal = Child(display, "Panel_Normal");
    normalText = Child(normal, "Text_WaveNumber")->AddComponent<engine::Text>();
    engine::GameObject* boss = Child(display, "Panel_Boss");
    bossText = Child(boss, "Text_WaveBoss")->AddComponent<engine::Text>();
    // Only the boss text carries this component, so it is the one tested for following a change of
    // language.
    bossText->gameObject()->AddComponent<MultiLanguageText>();
    root->SetActive(true);
    banner->_finalWave = 5;
    // The boss wave stays 7 in these tests, while the naming test sets _finalWave again for each
    // case.
    banner->_bossWave = 7;
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = world.CreateObject(name);
    child->SetParent(parent);
    return child;
  }
  void TearDown() override {
    // The language is static and outlives the fixture. Without this reset a test that ends in
    // Maori would change the texts the next tests see.
    Languages::SetLanguage(Languages::Language::English);
    LevelTestWorld::TearDown();
  }
  UI_WaveText* banner = nullptr;
  engine::Text* normalText = nullptr;
  engine::Text* bossText = nullptr;
};

TEST_F(WaveBannerTest, NamesTheWaveTheFinalWaveAndTheBossInBothLanguages) {
  struct Case {
    int wave;
    int finalWave;
    Languages::Language language;
    bool boss;
    std::string text;
  };
  const Case cases[] = {
      {3, 5, Languages::Language::English, false, "Wave 3"},
      {4, 5, Languages::Language::Maori, false, "Ope taua 4"},
      {5, 5, Languages::Language::English, false, "Final Wave"},
      {5, 5, Languages::Language::Maori, false, "Ope tautopenga"},
      {7, 5, Languages::Language::English, true, "Boss !"},
      {7, 7, Languages::Language::English, true, "Boss !"},  // boss and final: the boss wins
      {7, 7, Languages::Language::Maori, true, "Kuku Raho"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Languages::SetLanguage(c.language);
    // Has to come before the event, because the banner picks its panel and text while OnNewWave
    // runs; no frame passes before the checks.
    banner->_finalWave = c.finalWave;
    ::Vantor::Vantor::OnNewWave(c.wave);
    // The panels are the parents of the texts. Checking both shows that exactly one is active,
    // also when a case follows one that used the other panel.
    EXPECT_EQ(bossText->gameObject()->parent()->activeSelf(), c.boss);
    EXPECT_EQ(normalText->gameObject()->parent()->activeSelf(), !c.boss);
    EXPECT_EQ((c.boss ? bossText : normalText)->text, c.text);
  }
}

TEST_F(WaveBannerTest, TheBossBannerFollowsALanguageChange) {
  ::Vantor::Vantor::OnNewWave(7);
  Frames(1);
  EXPECT_EQ(bossText->text, "Boss !");
  // No new wave is announced after this, so the text has to be replaced by the language change
  // itself, and at once.
  Languages::SetLanguage(Languages::Language::Maori);
  EXPECT_EQ(bossText->text, "Kuku Raho");
}

}  // namespace
