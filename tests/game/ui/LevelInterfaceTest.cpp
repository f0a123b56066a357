// The level interface in Level01, headless: the HUD's texts, taps on the level and on the interface, the build
// menu (allowed towers, touch two-tap, a refused build), the tower panel (after construction, no sell button, closes
// on sale), the back key, the delayed game-over screen, the markers' sizes; and the pure rules (wave text, pie, fill).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/towers/Barracks.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/ui/LevelViewFit.hpp"
#include "game/ui/PathIndicator.hpp"
#include "game/ui/UIAbilityButton.hpp"
#include "game/ui/UIBuildButton.hpp"
#include "game/ui/UIHUD.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIMessage.hpp"
#include "game/ui/UITowerView.hpp"
#include "tests/game/ui/Level01Fixture.hpp"
#include "tests/support/HeadlessWorld.hpp"

namespace {

using namespace engine;
using namespace Vantor;

// A total of 0 or less counts as unknown, so only the wave number is printed. A wave of 0 with a
// known total still prints both parts, which is the "0/8" the HUD shows before the first wave.
TEST(UIHUDRules, WaveTextShowsTheTotalOnlyWhenKnown) {
  struct Case {
    int wave, total;
    const char* text;
  };
  for (const Case& c : {Case{3, 10, "3/10"}, Case{3, 0, "3"}, Case{0, 8, "0/8"}, Case{12, -1, "12"}})
    EXPECT_EQ(UIHUD::WaveText(c.wave, c.total), c.text) << c.wave << " of " << c.total;
}

// The radius passed in is 70 and the buttons land at 73.5, so the menu widens it by a factor of
// 1.05. That holds for three buttons; the cases of two and of one are laid out differently, as the
// end of the test shows.
TEST(UIBuildButtonRules, PieSpreadsThreeButtons120DegreesApartOnRadius73Point5) {
  const Vec3 center{400, 300, 0};
  const std::vector<Vec3> three = UIBuildButton::GetPieMenuPos(3, center, 70, 0);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0].x, 400, 1e-3);
  EXPECT_NEAR(three[0].y, 300 - 73.5f, 1e-3) << "the first sits straight below";
  for (const Vec3& p : three) EXPECT_NEAR(std::hypot(p.x - center.x, p.y - center.y), 73.5f, 1e-3);
  // The index wraps, so the third pair closes the circle from the last button back to the first.
  // The dot product divided by both lengths is the cosine, here -0.5 for 120 degrees; both lengths
  // may be taken as 73.5 because the loop above has just checked them. The arc cosine has no sign,
  // so the direction of the turn needs its own check.
  for (int i = 0; i < 3; ++i) {
    const Vec3 a = three[i] - center, b = three[(i + 1) % 3] - center;
    const float cosine = (a.x * b.x + a.y * b.y) / (73.5f * 73.5f);
    EXPECT_NEAR(std::acos(cosine) * Mathf::Rad2Deg, 120, 1e-2);
  }
  EXPECT_GT(three[1].x, center.x) << "counter-clockwise on the screen: below, then right";

  // Two buttons do not lie on the circle: they sit 50 to either side and 10 above the centre,
  // about 51 away instead of 73.5. A single button takes the centre itself.
  const std::vector<Vec3> two = UIBuildButton::GetPieMenuPos(2, center, 70, 0);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], (Vec3{450, 310, 0}));
  EXPECT_EQ(two[1], (Vec3{350, 310, 0}));
  EXPECT_EQ(UIBuildButton::GetPieMenuPos(1, center, 70, 0), std::vector<Vec3>{center});
}

// The first argument is the time left and the second the whole cooldown, and the fill is one minus
// their ratio: 2.5 of 10 left gives 1 - 0.25 = 0.75. Time left of -1 would give 1.1 and is held at
// 1. A cooldown of 0 needs its own answer, since 0 / 0 is not a number.
TEST(UIAbilityButtonRules, CooldownOverlayFillsFromZeroToOne) {
  EXPECT_FLOAT_EQ(UIAbilityButton::CooldownFill(10, 10), 0);
  EXPECT_FLOAT_EQ(UIAbilityButton::CooldownFill(2.5f, 10), 0.75f);
  EXPECT_FLOAT_EQ(UIAbilityButton::CooldownFill(0, 10), 1);
  EXPECT_FLOAT_EQ(UIAbilityButton::CooldownFill(-1, 10), 1) << "an overshoot never fills past full";
  EXPECT_FLOAT_EQ(UIAbilityButton::CooldownFill(0, 0), 1) << "no cooldown: usable at once";
}

using testsupport::RealData;

// On screens narrower than 16:9 the half height grows until the same width fits: the width is
// 21.33, so 4:3 needs 21.33 / (2 * 1.333) = 8 and 16:10 needs 21.33 / 3.2 = 6.67. Wider screens
// keep 6 and simply show more at the sides.
TEST(LevelViewFitRules, ThePlayfieldKeepsItsWidthFrom4By3To21By9) {
  const float width = 2 * 6 * 16.0f / 9.0f;  // what a camera of half height 6 shows at 16:9
  struct Case {
    float aspect, size;
  };
  for (const Case& c : {Case{4.0f / 3, 8}, Case{16.0f / 10, 6.6667f}, Case{16.0f / 9, 6}, Case{19.5f / 9, 6},
                        Case{21.0f / 9, 6}})
    EXPECT_NEAR(LevelViewFit::OrthographicSizeFor(6, width, c.aspect), c.size, 1e-3) << c.aspect;
}

struct LevelInterfaceTest : testsupport::Level01Fixture {
  // Goes through the camera as it stands at the moment of the call, so a point taken before the
  // view moves no longer lies on the platform.
  Vec2 PlatformScreen(int index) { return ScreenOf(BuildManager::instance->buildPlatforms[index]->transform().position()); }
};

TEST_F(LevelInterfaceTest, HudShowsLifeWaveAndResources) {
  // The life and the resources are compared with the game's own state, so a change to the level's
  // starting values does not break the test. The number of waves is written out and has to follow
  // the level.
  EXPECT_EQ(TextOf("Life"), std::to_string(GameControl::GetPlayerLife()));
  EXPECT_EQ(TextOf("Wave"), "0/8");
  EXPECT_EQ(TextOf("Resources"), std::to_string(ResourceManager::GetResourceList()[0].value));
  // Level01 starts its first wave by itself after 3 seconds: the counter follows and the start button goes.
  testsupport::SecondsUntil(world, [] { return SpawnManager::GetCurrentWaveID() >= 0; }, 5);
  // The wave ID counts from 0 and the HUD from 1, so ID 0 reads "1/8". One more frame lets the HUD
  // pick up the ID that has just changed.
  testsupport::Frames(world, 1);
  EXPECT_EQ(TextOf("Wave"), "1/8");
  // The start button is put away by moving it off the view, not by deactivating it, so its
  // position is the thing to check.
  EXPECT_EQ(UIHUD::instance->butSpawnObj->transform().localPosition(), Interface::OutOfView);
}

TEST_F(LevelInterfaceTest, AnUprightPhoneSeesTheTurnYourPhoneCardInItsLanguage) {
  GameObject* card = Interface::FindChild(*UIMainControl::instance->interfaceObj.get(), "TurnPhone");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->activeSelf());
  // Only the screen's shape is changed; the card has to notice by itself that the height is now
  // greater than the width.
  Screen::SetSize(390, 844);
  testsupport::Frames(world, 2);
  EXPECT_TRUE(card->activeSelf());
  EXPECT_EQ(TextOf("TurnPhone"), "Turn your phone sideways to play");
  // Held upright the screen is narrow: the words must stay on it, wrapped, not run off both edges.
  Text* words = card->GetComponentInChildren<Text>(true);
  const auto* box = words->gameObject()->GetComponent<RectTransform>();
  // Two separate conditions: the box must lie within the 390 pixels of the screen, and the words
  // must fit the box at the font size they settle on. A box on the screen with words spilling out
  // of it would pass the first alone.
  const auto onScreenAndFitting = [&] {
    const Rect pixels = box->screenRect();
    EXPECT_GE(pixels.x, 0);
    EXPECT_LE(pixels.x + pixels.width, 390.0f);
    const Vec2 scale = box->pixelScale();
    EXPECT_TRUE(words->FitsAt(words->FittedFontSize(), box->size(), scale.y)) << words->text;
  };
  onScreenAndFitting();
  // The card is already open when the language changes, so this also proves that the visible text
  // is replaced. The new sentence has 37 characters against 32, which makes it the harder one to
  // fit.
  Languages::SetLanguage(Languages::Language::Maori);
  testsupport::Frames(world, 1);
  EXPECT_EQ(TextOf("TurnPhone"), "Hurihia tō waea kia tākoto hei tākaro");
  onScreenAndFitting();
  Languages::SetLanguage(Languages::Language::English);
  Screen::SetSize(844, 390);
  testsupport::Frames(world, 2);
  EXPECT_FALSE(card->activeSelf()) << "sideways again, the level shows";
}

TEST_F(LevelInterfaceTest, TapOnAPlatformShowsOnlyItsTowersAndATapOnTheInterfaceSelectsNothing) {
  Tap({5, 5});  // empty ground, no platform
  EXPECT_FALSE(UIBuildButton::IsOn());
  Tap(PlatformScreen(0));
  ASSERT_TRUE(UIBuildButton::IsOn());
  const UIBuildButton& menu = *UIBuildButton::GetInstance();
  const BuildInfo info = BuildManager::CheckBuildPlatform(0);
  EXPECT_EQ(menu.activeButtonList, info.availableTowerIDList);
  // A button's place in the list is the ID of its tower. The menu keeps a button for towers that
  // are not allowed here too and deactivates it, so the places never shift; the list of active
  // buttons holds these same indices.
  for (size_t i = 0; i < menu.buttonList.size(); ++i) {
    const bool allowed = std::find(info.availableTowerIDList.begin(), info.availableTowerIDList.end(),
                                   static_cast<int>(i)) != info.availableTowerIDList.end();
    EXPECT_EQ(menu.buttonList[i].element()->activeSelf(), allowed) << i;
  }
  // A tap on the HUD's top bar lies over the level but only the interface hears it.
  TapElement("TopBar");
  EXPECT_TRUE(UIBuildButton::IsOn()) << "a tap on the interface is not a tap on the empty level";
}

// A press on a build point opens its menu only when it is let go as a tap; one that turns into a drag (a camera
// pan) opens nothing, with the mouse and with a finger alike.
TEST_F(LevelInterfaceTest, APressOnABuildPointOpensItsMenuOnReleaseUnlessItDragged) {
  struct Case {
    const char* what;
    bool touch;
    float moveBy;  // pixels the pointer moves while held
    bool opens;
  };
  // Read from the control, so the cases keep their meaning when the setting changes. Over four
  // steps the trembling pointer ends at half the threshold, while the drag covers one whole
  // threshold per step and ends at four.
  const float threshold = UIMainControl::instance->dragThreshold;
  for (const Case& c : {Case{"mouse tap", false, 0, true}, Case{"mouse tap that trembles", false, threshold / 2, true},
                        Case{"mouse drag", false, threshold * 4, false}, Case{"finger tap", true, 0, true},
                        Case{"finger tap that trembles", true, threshold / 2, true},
                        Case{"finger drag", true, threshold * 4, false}}) {
    SCOPED_TRACE(c.what);
    UIBuildButton::Hide();
    // The platform's screen point is taken after this wait. With the view still gliding, the press
    // would land beside the build point, and a case that expects the menu would fail for the wrong
    // reason.
    testsupport::RunSeconds(world, 1);  // the view of an earlier drag glides to a stop
    ASSERT_FALSE(UIBuildButton::IsOn());
    const Vec2 at = PlatformScreen(0);
    // The finger's ID is deliberately not 0, and the down, move and up calls must all name the
    // same one to count as a single touch.
    if (c.touch)
      input.TouchDown(3, at);
    else
      input.PressMouse(at);
    testsupport::Frames(world, 1);
    EXPECT_FALSE(UIBuildButton::IsOn()) << "nothing opens on the press";
    for (int step = 1; step <= 4; ++step) {
      const Vec2 to = at + Vec2{c.moveBy * step / 4, 0};
      if (c.touch)
        input.TouchMove(3, to);
      else
        input.MoveMouse(to);
      testsupport::Frames(world, 1);
    }
    // A drag that comes back over its start is still a drag.
    if (c.touch)
      input.TouchMove(3, at);
    else
      input.MoveMouse(at);
    testsupport::Frames(world, 1);
    EXPECT_FALSE(UIBuildButton::IsOn()) << "nor while it is held";
    if (c.touch)
      input.TouchUp(3);
    else
      input.ReleaseMouse();
    testsupport::Frames(world, 1);
    EXPECT_EQ(UIBuildButton::IsOn(), c.opens);
  }
}

TEST_F(LevelInterfaceTest, BuildOpensThePanelAfterConstructionAndSellingClosesIt) {
  Tap(PlatformScreen(0));
  ASSERT_TRUE(UIBuildButton::IsOn());
  // The entry is an index into the full button list, not a position among the visible buttons, so
  // it can be used there directly.
  const int first = UIBuildButton::GetInstance()->activeButtonList.front();
  Tap(UIBuildButton::GetInstance()->buttonList[first].rectT->screenRect().center());
  UnitTower* tower = OnlyTower();
  ASSERT_NE(tower, nullptr);
  EXPECT_FALSE(UIBuildButton::IsOn());
  // The tap is remembered rather than dropped: the panel takes the tower at once but stays closed.
  // No second tap follows, so when the construction ends the panel has to open by itself.
  Tap(ScreenOf(tower->transform().position()));
  EXPECT_FALSE(UITowerView::IsOn()) << "a tower still being built opens no panel";
  EXPECT_EQ(UITowerView::GetInstance()->currentTower.get(), tower) << "the panel waits for it";
  testsupport::SecondsUntil(world, [&] { return !tower->IsInConstruction(); }, 10);
  testsupport::Frames(world, 2);
  EXPECT_TRUE(UITowerView::IsOn());
  TapElement("Sell");
  testsupport::Frames(world, 2);
  EXPECT_FALSE(UITowerView::IsOn());
  // The panel closes right after the tap, but the tower takes some time to go. The wait's own
  // result is not looked at, so the expectation after it decides the test.
  testsupport::SecondsUntil(world, [&] { return OnlyTower() == nullptr; }, 10);
  EXPECT_EQ(OnlyTower(), nullptr) << "the sale took the tower down";
}

TEST_F(LevelInterfaceTest, ThePanelFollowsAnUpgradedTowerAndClosesWhenATowerVanishes) {
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::BuildAt(0, 0)), "");
  UnitTower* tower = OnlyTower();
  // An upgrade puts a new object in the tower's place and only the instance ID carries over. It is
  // read now because the old pointer may no longer be followed after the upgrade; from there on it
  // serves only for comparing addresses.
  const int id = tower->instanceID;
  testsupport::SecondsUntil(world, [&] { return !tower->IsInConstruction(); }, 10);
  UITowerView::Show(tower);
  testsupport::Frames(world, 2);
  // Enough to pay for the upgrade, so that a lack of resources cannot refuse it.
  ResourceManager::GainResource(0, 500);
  UITowerView::GetInstance()->OnUpgradeButton(0);
  // All three conditions are needed: the tower can be found by its ID, it is no longer the old
  // object, and it has finished building. Without the second, the old tower would end the wait
  // before the upgrade took place.
  testsupport::SecondsUntil(world, [&] {
    UnitTower* now = PlayerCommands::FindTower(id);
    return now && now != tower && !now->IsInConstruction();
  }, 15);
  testsupport::Frames(world, 3);
  ASSERT_TRUE(UITowerView::IsOn()) << "the panel shows the tower the upgrade put in its place";
  UnitTower* next = UITowerView::GetInstance()->currentTower.get();
  EXPECT_EQ(next->instanceID, id);
  EXPECT_NE(next, tower);

  // Gone without a word (no sale, no destruction event): the panel closes rather than act on nothing.
  Destroy(next->gameObject());
  testsupport::Frames(world, 2);
  EXPECT_FALSE(UITowerView::IsOn());
  // The panel counts as closed before it has reached its parking place far above the view, so the
  // position is checked only after half a second.
  testsupport::RunSeconds(world, 0.5f);
  EXPECT_EQ(UITowerView::GetInstance()->transform().localPosition(), (Vec3{0, 9999, 0}));
}

TEST_F(LevelInterfaceTest, TouchModeNeedsTwoTapsAndARefusedBuildKeepsTheMenu) {
  UIMainControl::instance->touchMode = true;
  Tap(PlatformScreen(1));
  ASSERT_TRUE(UIBuildButton::IsOn());
  UIBuildButton& menu = *UIBuildButton::GetInstance();
  const int first = menu.activeButtonList.front();
  GameObject* button = menu.buttonList[first].element();
  // The handler is called directly with the button's object. The first call only records the
  // button as the current one; a second call on that same button is the one that tries to build.
  menu.OnTowerButton(button, 0);
  EXPECT_EQ(menu.currentButtonID, first);
  EXPECT_EQ(OnlyTower(), nullptr) << "the first tap only previews";
  // Nothing to pay with: the second tap is refused, the menu stays and says why.
  ResourceManager::SpendResource(std::vector<int>{ResourceManager::GetResourceList()[0].value});
  menu.OnTowerButton(button, 0);
  EXPECT_EQ(OnlyTower(), nullptr);
  EXPECT_TRUE(UIBuildButton::IsOn());
  EXPECT_EQ(UIMessage::CurrentMessage(), "More Kura required!");
}

TEST_F(LevelInterfaceTest, BackKeyPausesAndTheGameOverWaitsInRealTime) {
  // The key is held for one whole frame before it is let go, so the frame update sees it go down.
  input.KeyDown(Key::Escape);
  testsupport::Frames(world, 1);
  input.KeyUp(Key::Escape);
  testsupport::Frames(world, 1);
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_TRUE(UIMainControl::instance->pauseMenuObj->activeSelf());
  UIMainControl::TogglePause();
  // Resuming is not checked at once: these frames leave time for the pause menu to go before the
  // game counts as playing again.
  testsupport::Frames(world, 20);
  EXPECT_TRUE(GameControl::IsGamePlaying());

  Time::SetTimeScale(0);
  GameControl::GameOver(false);
  // Three frames are 0.05 s, still short of the 0.1 s delay; with the five that follow it is 8 /
  // 60 = 0.13 s. The time scale is 0, so a delay counted in game time would never run out.
  testsupport::Frames(world, 3);
  EXPECT_FALSE(UIMainControl::IsGameOverShown());
  testsupport::Frames(world, 5);  // 8 frames of 1/60 s: past 0.1 s of real time
  EXPECT_TRUE(UIMainControl::IsGameOverShown()) << "the screen comes while time stands still";
}

TEST_F(LevelInterfaceTest, RangeMarkerIsTwiceTheRangeAcrossAndGoesWithTheTower) {
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::BuildAt(0, 0)), "");
  UnitTower* tower = OnlyTower();
  ASSERT_NE(tower, nullptr);
  GameControl::SelectTower(tower);
  GameObject* circle = IndicatorControl::instance->rangeIndicatorObj.get();
  ASSERT_TRUE(circle->activeInHierarchy());
  // The range is a radius and the marker's scale is its diameter, so a range of 5 would need a
  // scale of 10.
  EXPECT_NEAR(circle->transform().lossyScale().x, 2 * tower->GetProjectileRange(), 1e-3);
  // The indicator is told directly and the tower itself still stands, so it is this call and not
  // the tower's destruction that hides the circle.
  IndicatorControl::TowerRemoved(tower);
  EXPECT_FALSE(circle->activeInHierarchy());
}

TEST_F(LevelInterfaceTest, BackKeyClosesTheTowerPanelInsteadOfPausing) {
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::BuildAt(0, 0)), "");
  UnitTower* tower = OnlyTower();
  // The panel does not open for a tower still being built, so without this wait there would be
  // nothing for the back key to close.
  testsupport::SecondsUntil(world, [&] { return !tower->IsInConstruction(); }, 10);
  UITowerView::Show(tower);
  testsupport::Frames(world, 2);
  ASSERT_TRUE(UITowerView::IsOn());
  input.KeyDown(Key::Escape);
  testsupport::Frames(world, 1);
  input.KeyUp(Key::Escape);
  testsupport::Frames(world, 1);
  EXPECT_TRUE(GameControl::IsGamePlaying()) << "the open panel takes the back key";
  EXPECT_FALSE(UITowerView::IsOn()) << "and closes";
}

TEST_F(LevelInterfaceTest, ATwoFingerTouchSelectsNothing) {
  const Vec2 platform = PlatformScreen(0);
  input.TouchDown(0, platform);
  input.TouchDown(1, platform + Vec2{40, 0});
  testsupport::Frames(world, 2);
  EXPECT_FALSE(UIBuildButton::IsOn());
  // Both fingers have to lift and the frames have to pass before the single tap, or it would still
  // belong to the two-finger touch. Neither finger moved, so the stored screen point can be used
  // again.
  input.TouchUp(0);
  input.TouchUp(1);
  testsupport::Frames(world, 2);
  input.TouchDown(0, platform);
  testsupport::Frames(world, 1);
  input.TouchUp(0);
  testsupport::Frames(world, 1);
  EXPECT_TRUE(UIBuildButton::IsOn()) << "one finger alone is a tap";
}

TEST_F(LevelInterfaceTest, UpgradeButtonsSitOnTheirAnchorsAndAnUnsellableTowerHasNoSellButton) {
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::BuildAt(0, 0)), "");
  UnitTower* tower = OnlyTower();
  testsupport::SecondsUntil(world, [&] { return !tower->IsInConstruction(); }, 10);
  UITowerView& view = *UITowerView::GetInstance();
  // Taken out of the list first, because the loop below overwrites that list with its own
  // combinations.
  const engine::Ref<UnitTower> next = tower->nextLevelTowerList.empty() ? engine::Ref<UnitTower>() : tower->nextLevelTowerList[0];
  ASSERT_TRUE(next);
  // An upgrade button is shown and hidden through the opacity of its canvas group, so asking
  // whether it is active would not tell the two apart.
  auto shown = [](const Ref<GameObject>& button) { return button->GetComponent<CanvasGroup>()->alpha > 0.5f; };
  auto at = [](const Ref<GameObject>& button) { return button->transform().localPosition(); };
  struct Case {
    std::vector<Ref<UnitTower>> nextTowers;
    bool first, second;
    const char* anchor;
  };
  // The anchor follows the number of real upgrades, not the length of the list. With an empty
  // first entry the list has two entries but one upgrade, so the first anchor is used and the
  // second button shows; the first button is hidden yet still placed there.
  for (const Case& c : {Case{{next}, true, false, "UpgradePos1"}, Case{{next, next}, true, true, "UpgradePos2"},
                        Case{{Ref<UnitTower>(), next}, false, true, "UpgradePos1"}}) {
    tower->nextLevelTowerList = c.nextTowers;
    view.currentTower = tower;
    view.UpdateDisplay();
    EXPECT_EQ(shown(view.butUpgradeObj1), c.first) << c.anchor;
    EXPECT_EQ(shown(view.butUpgradeObj2), c.second) << c.anchor;
    // The conversion to a string view compares the characters. Comparing the two plain pointers
    // would compare addresses, which need not match for equal literals.
    const GameObject* anchor = c.anchor == std::string_view("UpgradePos1") ? view.upgradePosition1.get()
                                                                            : view.upgradePosition2.get();
    EXPECT_EQ(at(view.butUpgradeObj1), anchor->transform().localPosition()) << c.anchor;
  }
  EXPECT_TRUE(view.butSellObj->activeSelf());
  EXPECT_FALSE(view.butRallyObj->activeSelf()) << "a tower without defenders has no rally point to move";
  // The flag has no effect on the open display by itself; the sell button goes only with the next
  // update.
  tower->canBeSold = false;
  view.UpdateDisplay();
  EXPECT_FALSE(view.butSellObj->activeSelf());
}

TEST_F(LevelInterfaceTest, ConeTurnsWithTheScanAngle) {
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::BuildAt(0, 0)), "");
  UnitTower* tower = OnlyTower();
  // Has to be set before the tower is selected, since selecting is what chooses between the circle
  // and the cone.
  tower->directionalTargeting = true;
  GameControl::SelectTower(tower);
  GameObject* cone = IndicatorControl::instance->rangeIndicatorConeObj.get();
  ASSERT_TRUE(cone->activeInHierarchy());
  EXPECT_FALSE(IndicatorControl::instance->rangeIndicatorObj->activeInHierarchy()) << "a cone, not a circle";
  EXPECT_NEAR(cone->transform().lossyScale().x, 2 * tower->GetProjectileRange(), 1e-3);
  testsupport::SecondsUntil(world, [&] { return !tower->IsInConstruction(); }, 10);
  ASSERT_EQ(PlayerCommands::Execute(PlayerCommand::SetScanAngle(tower->instanceID, 90)), "");
  // Directions are compared rather than rotations, because a quaternion and its negative describe
  // the same turn. The scan angle is relative to the tower: for a tower that is not turned, 90
  // degrees about the vertical axis takes forward (0, 0, 1) to (1, 0, 0).
  const Vec3 forward = cone->transform().rotation() * Vec3{0, 0, 1};
  const Vec3 expected = tower->transform().rotation() * Quaternion::Euler({0, 90, 0}) * Vec3{0, 0, 1};
  EXPECT_NEAR(forward.x, expected.x, 1e-4);
  EXPECT_NEAR(forward.z, expected.z, 1e-4);
}

TEST_F(LevelInterfaceTest, RallyMarkerFollowsTheRallyPointAndFades1Point2SecondsAfterSetting) {
  // A bare object with the component is enough, as the marker only needs the rally point to
  // follow. No barracks has to be built on a platform.
  GameObject* house = world.CreateObject("House");
  auto* barracks = house->AddComponent<Barracks>();
  barracks->RallyEndPoint = {2, 0, 3};
  IndicatorControl::ShowTowerRallyRangeIndicator(barracks);
  testsupport::Frames(world, 2);
  GameObject* marker = IndicatorControl::instance->_rallyIndicator.get();
  ASSERT_TRUE(marker->activeInHierarchy());
  EXPECT_EQ(marker->transform().position(), (Vec3{2, 0, 3}));
  barracks->RallyEndPoint = {4, 0, 1};
  testsupport::Frames(world, 2);
  EXPECT_EQ(marker->transform().position(), (Vec3{4, 0, 1})) << "it follows the point while it is set";
  IndicatorControl::HideTowerRallyRangeIndicator();
  // The two waits bracket the 1.2 seconds: after 1.1 the marker must still be there, and after 1.1
  // + 0.2 = 1.3 it must be gone.
  testsupport::RunSeconds(world, 1.1f);
  EXPECT_TRUE(marker->activeInHierarchy());
  testsupport::RunSeconds(world, 0.2f);
  EXPECT_FALSE(marker->activeInHierarchy());
}

TEST_F(LevelInterfaceTest, TrailRestartsAtTheSpawnOrGoesOnFromTheLoopPoint) {
  for (const bool loop : {false, true}) {
    PathTD* path = world.Find("PathNorth")->GetComponent<PathTD>();
    path->loop = loop;
    // Set in both passes, so the one without a loop also proves that the loop point is then
    // ignored. The value 2 differs from the 1 of a plain restart, which keeps the two outcomes
    // apart.
    path->loopPoint = 2;
    GameObject* emitter = world.CreateObject(loop ? "LoopTrail" : "Trail");
    auto* indicator = emitter->AddComponent<PathIndicator>();
    indicator->path = path;
    indicator->Reset(true);
    EXPECT_EQ(emitter->transform().position(), path->GetSpawnPoint()->transform().position());
    int lastSection = 0;
    // The waypoint ID only climbs until the trail wraps, so the first drop ends the walk and
    // leaves the highest ID in lastSection. With five waypoints it would go 1, 2, 3, 4 and then
    // fall back, leaving 4 = 5 - 1. The step limit keeps a trail that never wraps from hanging the
    // test.
    for (int step = 0; step < 100000 && indicator->waypointID >= lastSection; ++step) {
      lastSection = indicator->waypointID;
      indicator->Advance(0.05f);
    }
    EXPECT_EQ(lastSection, path->GetPathWPCount() - 1) << "it walked every section";
    if (loop) {
      EXPECT_EQ(indicator->waypointID, 2) << "a loop goes on from its loop point";
      EXPECT_NE(emitter->transform().position(), path->GetSpawnPoint()->transform().position());
    } else {
      // A restart puts the trail exactly on the spawn point, heading for waypoint 1 again.
      EXPECT_EQ(indicator->waypointID, 1);
      EXPECT_EQ(emitter->transform().position(), path->GetSpawnPoint()->transform().position());
    }
  }
}

TEST_F(LevelInterfaceTest, AbilityMarkerRestartsItsParticlesWhenShownAndStopsThemWhenHidden) {
  GameObject* marker = world.Instantiate(*Resources::Load("DB_Vantor/Effects/TargetMarker"));
  // Hidden first, so that the later activation is a real change from hidden to shown. The particle
  // search must then include inactive objects, which is what its argument asks for.
  marker->SetActive(false);
  testsupport::Frames(world, 1);
  auto* sparks = marker->GetComponentInChildren<ParticleSystem>(true);
  ASSERT_NE(sparks, nullptr);
  marker->SetActive(true);
  EXPECT_FALSE(sparks->isPlaying()) << "they start one frame later, where the marker now is";
  testsupport::Frames(world, 2);
  EXPECT_TRUE(sparks->isPlaying());
  marker->SetActive(false);
  EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(LevelInterfaceTest, ItemCountStopsAtZeroAndTheCooldownOverlayFills) {
  OpenBackpack();
  UIAbilityButton& bar = *UIAbilityButton::GetInstance();
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  // Stays at -1 when no backpack ability has this key, and the assertion then stops the test
  // before the value is turned into an unsigned index. An ability's place in the list is also its
  // button's place in the bar.
  int life = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].backPackAbility && list[i].itemKey == "Life") life = static_cast<int>(i);
  ASSERT_GE(life, 0);
  PlayerPrefUtil::SetItemCount("Life", 2);
  const UIButton& button = bar.buttonList[static_cast<size_t>(life)];
  auto labelOf = [&] { return button.label->text; };
  // Three uses of a stock of two: the count goes 1, 0 and again 0, where plain subtraction would
  // end at -1. The saved count and the label have to agree after each use.
  for (int use = 1; use <= 3; ++use) {
    bar.OnAbilityButton(button.element(), -1);
    testsupport::Frames(world, 2);
    EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), std::max(0, 2 - use)) << "use " << use;
    EXPECT_EQ(labelOf(), std::to_string(std::max(0, 2 - use))) << "use " << use;
    if (use == 1) {
      EXPECT_TRUE(button.imgTimer->gameObject()->activeSelf()) << "cooling down";
      EXPECT_FALSE(button.IsInteractable());
    }
    // Each further use has to start from a button that is ready again, so the cooldown is waited
    // out inside the loop.
    testsupport::SecondsUntil(world, [&] { return button.IsInteractable(); }, 10);
    EXPECT_FALSE(button.imgTimer->gameObject()->activeSelf()) << "the overlay goes when the cooldown ends";
  }
}

// Builds its own data, world and input, because the fixture used above is tied to Level01. The
// locals are destroyed in reverse order, so the world goes before the data it was loaded from.
TEST(LevelInterfaceLevel02, Level02HasItsInterfaceAndItsBuildMenu) {
  RealData data;
  World world{PlatformServices()};
  HeadlessInput input;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level02"));
  testsupport::Frames(world, 3);
  ASSERT_TRUE(UIHUD::instance);
  ASSERT_TRUE(BuildManager::instance);
  EXPECT_FALSE(UIHUD::instance->txtWave->text.empty());
  const Vec3 s = Camera::main()->WorldToScreenPoint(BuildManager::instance->buildPlatforms[0]->transform().position());
  // The menu opens on the release, not on the press, so each of the two gets a frame of its own.
  input.PressMouse({s.x, s.y});
  testsupport::Frames(world, 1);
  input.ReleaseMouse();
  testsupport::Frames(world, 1);
  EXPECT_TRUE(UIBuildButton::IsOn());
  // The time scale is static and outlives this world, so it is set to normal speed for whatever
  // runs next in the same process.
  Time::SetTimeScale(1);
}

}  // namespace
