// The level interface's second half in Level01, headless: the message line's elements, the pause and game-over
// screens, the tutorial cards and the feature gates, the backpack and the perk menu.
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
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
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/meta/MultiLanguageText.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIGameOver.hpp"
#include "game/ui/UIAbilityButton.hpp"
#include "game/ui/Disable_Abilites.hpp"
#include "game/ui/Disable_BackPack.hpp"
#include "game/ui/Disable_Towers.hpp"
#include "game/ui/Hints.hpp"
#include "game/ui/UIMessage.hpp"
#include "game/ui/UI_Tutorial.hpp"
#include "game/ui/UI_TutorialDisplay.hpp"
#include "game/ui/LevelTutorials.hpp"
#include "game/meta/UI_InfoDisplay.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/ui/UI_BackpackClose.hpp"
#include "game/ui/UI_BackpackItem.hpp"
#include "game/ui/UIPerkMenu.hpp"
#include "game/ui/UI_BlurredPause.hpp"
#include "tests/game/ui/Level01Fixture.hpp"
#include "tests/support/HeadlessWorld.hpp"

namespace {

using namespace engine;
using namespace Vantor;

using testsupport::RealData;

// Adds nothing to the shared fixture and only gives these tests a suite name of their own. The
// loaded world, the input and helpers such as Element and TapElement come from the base.
struct LevelScreensTest : testsupport::Level01Fixture {};

// Fills the line beyond its three ready elements to make it grow, lets the messages run out, and
// then shows that a later one no longer grows it.
TEST_F(LevelScreensTest, FourMessagesAtOnceTakeFourElementsTheLastANewClone) {
  UIMessage& line = *UIMessage::instance;
  ASSERT_EQ(line.msgList.size(), 3u) << "the template and two clones";
  // Sent without a frame in between, so no element frees itself and the fourth message finds all
  // three taken.
  for (const char* msg : {"one", "two", "three", "four"}) UIMessage::DisplayMessage(msg);
  testsupport::Frames(world, 1);
  ASSERT_EQ(line.msgList.size(), 4u);
  EXPECT_EQ(line.msgList.front().rootObj->name(), "TextMessage4") << "the newest is first";
  EXPECT_EQ(line.msgList.front().label->text, "four");
  // The growth must not push out a message that is still on show, so all four elements are
  // checked, not just the new one.
  for (const UIMsgItem& item : line.msgList) EXPECT_TRUE(item.IsShowing());
  EXPECT_EQ(UIMessage::CurrentMessage(), "four");

  // In real time: they also go while the game is frozen, and a fifth then reuses a free element.
  Time::SetTimeScale(0);
  // The time scale is 0 here, so messages that counted game time would never disappear.
  testsupport::RunSeconds(world, 2.1f);
  for (const UIMsgItem& item : line.msgList) EXPECT_FALSE(item.IsShowing());
  UIMessage::DisplayMessage("five");
  // Still four: with free elements in the list, no fifth one is cloned.
  EXPECT_EQ(line.msgList.size(), 4u);
  ::Vantor::Vantor::OnGameMessage("from the game");
  // The game's own message hook has to end up on the same line as a direct call.
  EXPECT_EQ(UIMessage::CurrentMessage(), "from the game");
}

// The fast-forward is switched on before the pause, so resuming has a speed other than 1 to return
// to. Both ways back into the game are tried: the pause menu's button and the closing of the perk
// menu.
TEST_F(LevelScreensTest, PauseBlursAndResumingUnderFastForwardRunsAtTheFastForwardSpeed) {
  BlurEffect* blur = Camera::main()->gameObject()->GetComponent<BlurEffect>();
  ASSERT_NE(blur, nullptr);
  GameControl::StartGame();
  GameControl::FastForward(true);
  TapElement("MenuButton");
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_EQ(Time::timeScale(), 0);
  // The blur has to build up on real time, because the time scale stays at 0 during the pause.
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
  // Closing starts a transition as well, so the speed is read only after the following frames.
  UIMainControl::ClosePerkMenu();
  testsupport::Frames(world, 20);
  EXPECT_FLOAT_EQ(Time::timeScale(), GameControl::instance->ffSpeed);
}

// Plays five endings, each in a newly loaded level. The stars follow from the life left, as in 20
// giving three, 13 two and 5 one. The next button shows after a win, or after a loss if the level
// is set to show it regardless.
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
    // Reloading undoes the previous ending. The instances are fetched after it, since pointers
    // from the earlier load would refer to objects of the old scene.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level01"));
    testsupport::Frames(world, 3);
    ASSERT_NE(UIGameOver::instance, nullptr);
    UIGameOver& screen = *UIGameOver::instance;
    EXPECT_FALSE(UIGameOver::IsShown());
    UIMainControl::instance->alwaysShowNextButton = c.alwaysNext;
    // Set before the game ends, because the star count is worked out from the remaining life.
    GameControl::instance->playerLife = c.life;
    GameControl::GameOver(c.won);
    // Leaves the panel time to fade in; the alpha is expected to have reached 1 by then.
    testsupport::Frames(world, 30);
    EXPECT_TRUE(UIGameOver::IsShown());
    EXPECT_FLOAT_EQ(screen.canvasGroup->alpha, 1) << "faded in";
    EXPECT_EQ(screen._VictoryObject->activeSelf(), c.won);
    EXPECT_EQ(screen._LossObject->activeSelf(), !c.won);
    EXPECT_EQ(screen.buttonNext->activeSelf(), c.next);
    int lit = 0;
    // Counts the lit icons without regard to which ones they are, so the test checks the number of
    // stars and not their order.
    for (const auto& icon : screen._huia) lit += icon->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, c.stars);
  }
  // Back to the map from the screen.
  const std::string map = GameControl::instance->mainMenu;
  // The map's name was copied into a local string first, so the wait below does not depend on the
  // level's GameControl surviving the scene change.
  TapElement("GameOver/Panel/Map");
  // Through the intermediary scene, which stays while the map is preloaded.
  testsupport::SecondsUntil(world, [&] { return SceneManager::GetActiveSceneName() == map; }, 2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), map);
}

TEST(UIPerkMenuRules, RowsOfTheGridRoundUp) {
  struct Case {
    int buttons, columns, rows;
  };
  // Seven buttons in three columns fill two rows and start a third, giving 3, while six fit
  // exactly into 2. No buttons need no row, and zero columns give 0 rows instead of a division by
  // zero.
  for (const Case c : {Case{7, 3, 3}, Case{6, 3, 2}, Case{1, 4, 1}, Case{0, 3, 0}, Case{5, 0, 0}})
    EXPECT_EQ(UIPerkMenu::RowCount(c.buttons, c.columns), c.rows) << c.buttons << " in " << c.columns;
}

TEST(UIPerkMenuRules, AGridWithoutColumnsIsALoadError) {
  World world{PlatformServices()};
  // The capture has to exist before the menu is activated, since the error is logged during
  // activation.
  LogCapture log;
  GameObject* grid = world.CreateObject("Grid");
  grid->AddComponent<RectTransform>();
  grid->AddComponent<GridLayoutGroup>()->constraintCount = 0;
  GameObject* menu = world.CreateObject("PerkMenu");
  // The menu stays inactive while its grid is assigned, so its start-up code runs at
  // SetActive(true) and finds the field filled in.
  menu->SetActive(false);
  menu->AddComponent<UIPerkMenu>()->layoutGroup = grid->GetComponent<GridLayoutGroup>();
  menu->SetActive(true);
  EXPECT_TRUE(log.Contains("perk grid has 0 columns", LogLevel::Error));
}

// Counts the lit selection marks. The tests expect exactly 1, so both a lost selection and a
// second one left lit are caught.
int SelectHighlightsOn(const UIPerkMenu& menu) {
  int on = 0;
  for (const UIPerkItem& item : menu.perkItemList) on += item.selectHighlight->activeSelf() ? 1 : 0;
  return on;
}

// Goes through the menu in order: selecting by tap, an invalid selection, a refused purchase, an
// accepted one and finally the height of the grid. Each purchase acts on the perk selected just
// before it.
TEST_F(LevelScreensTest, PerkMenuKeepsOneSelectionAndShowsWhatABuyChanges) {
  // 150 kura buys one perk and not its follower, whatever the level gives its player.
  ResourceManager::GainResource(0, 150 - ResourceManager::GetResourceList()[0].value);
  UIMainControl::OnPerkMenu();
  testsupport::Frames(world, 20);
  ASSERT_TRUE(UIPerkMenu::IsOn());
  UIPerkMenu& menu = *UIPerkMenu::instance;
  // The number of perks comes from the manager, so the test holds for whatever the level offers,
  // provided there are at least two.
  const size_t perks = PerkManager::GetPerkList().size();
  ASSERT_GE(perks, 2u) << "Level01 offers perks";
  ASSERT_EQ(menu.perkItemList.size(), perks);
  EXPECT_EQ(menu.perkItemList[1].element()->name(), "PerkButton2");
  EXPECT_EQ(SelectHighlightsOn(menu), 1);
  EXPECT_TRUE(menu.perkItemList[0].selectHighlight->activeSelf()) << "the first starts selected";

  // The last perk, then the second, then the second again: a repeated tap must keep the selection
  // and not toggle it off.
  for (size_t i : {perks - 1, size_t{1}, size_t{1}}) {
    // Taps the middle of the button on screen, so the whole route from input to selection is
    // covered and not just the handler.
    Tap(menu.perkItemList[i].rectT->screenRect().center());
    EXPECT_EQ(menu.selectID, static_cast<int>(i));
    EXPECT_EQ(SelectHighlightsOn(menu), 1);
  }
  // The purchase button stands in for an object that is not in the perk list.
  menu.OnPerkItem(menu.butPurchaseObj.get(), 0);
  EXPECT_EQ(menu.selectID, 0) << "an element that is no perk button selects the first";
  EXPECT_EQ(SelectHighlightsOn(menu), 1);

  // Every highlight follows the perk manager: bought, or neither bought nor buyable.
  auto highlightsAgree = [&] {
    // IsPerkAvailable returns the reason for a refusal, so an empty text means the perk can be
    // bought. A bought perk must not also be marked unavailable, whatever that check says about
    // it.
    for (const UIPerkItem& item : menu.perkItemList) {
      const bool bought = PerkManager::IsPerkPurchased(item.perkID);
      const bool available = PerkManager::IsPerkAvailable(item.perkID).empty();
      EXPECT_EQ(item.purchasedHighlight->activeSelf(), bought) << item.perkID;
      EXPECT_EQ(item.connector->activeSelf(), bought) << item.perkID;
      EXPECT_EQ(item.unavailableHighlight->activeSelf(), !bought && !available) << item.perkID;
    }
  };
  highlightsAgree();
  // The value -1 stands for none found; the loop ends at the first perk that can be bought.
  int buyable = -1;
  for (size_t i = 0; i < perks && buyable < 0; ++i)
    if (PerkManager::IsPerkAvailable(menu.perkItemList[i].perkID).empty()) buyable = static_cast<int>(i);
  ASSERT_GE(buyable, 0);
  menu.OnPerkItem(menu.perkItemList[buyable].element(), 0);

  // A perk the manager refuses: its text on the message line, nothing else changes.
  int refused = -1;
  for (size_t i = 0; i < perks && refused < 0; ++i)
    if (!PerkManager::IsPerkAvailable(menu.perkItemList[i].perkID).empty()) refused = static_cast<int>(i);
  ASSERT_GE(refused, 0) << "Level01 has a perk that needs another first";
  // The refused perk must be the selected one before the purchase button is tapped, as the button
  // carries no perk of its own.
  menu.OnPerkItem(menu.perkItemList[refused].element(), 0);
  TapElement("PerkMenu/Purchase");
  EXPECT_FALSE(PerkManager::IsPerkPurchased(menu.perkItemList[refused].perkID));
  EXPECT_NE(UIMessage::CurrentMessage(), "");
  // A refusal leaves the selection where it was, so the player still sees the perk the message is
  // about.
  EXPECT_EQ(menu.selectID, refused);
  highlightsAgree();

  // Moves the selection back from the refused perk; otherwise the next tap would try that one
  // again.
  menu.OnPerkItem(menu.perkItemList[buyable].element(), 0);
  // The vector holds one entry per resource, so each of them grows by 100000.
  ResourceManager::GainResource(std::vector<int>(ResourceManager::GetResourceList().size(), 100000));
  TapElement("PerkMenu/Purchase");
  // A repeatable perk can be bought again and need not count as purchased, so either answer is
  // accepted.
  EXPECT_TRUE(PerkManager::IsPerkPurchased(menu.perkItemList[buyable].perkID) ||
              PerkManager::GetPerk(menu.perkItemList[buyable].perkID)->repeatable);
  highlightsAgree();
  EXPECT_EQ(SelectHighlightsOn(menu), 1);

  // Seven buttons in three columns: three rows of cells, spacing and the top padding.
  GridLayoutGroup& grid = *menu.layoutGroup;
  grid.constraintCount = 3;
  // Just the length of the list matters to the height, so it is set to seven directly. Seven in
  // three columns makes three rows, and the expected height has one spacing for each row, three
  // and not two.
  menu.perkItemList.resize(7);
  menu.UpdateContentRectSize();
  EXPECT_FLOAT_EQ(grid.gameObject()->GetComponent<RectTransform>()->sizeDelta.y,
                  3 * grid.cellSize.y + 3 * grid.spacing.y + grid.padding.top);
}

// Such a level consists of the perk menu alone. The menu opens at the start with the game paused,
// and the back key is still a way out although the close button is hidden.
TEST_F(LevelScreensTest, PerkMenuOnlyLevelHidesTheCloseButtonButTheBackKeyCloses) {
  UIMainControl& control = *UIMainControl::instance;
  control.perkMenuOnly = true;
  // The level had already started when the flag was set, so Start is called again by hand to make
  // the control act on it.
  control.Start();
  testsupport::Frames(world, 2);
  ASSERT_TRUE(UIPerkMenu::IsOn());
  EXPECT_TRUE(GameControl::IsGamePaused());
  EXPECT_FALSE(Element("PerkMenu/Close")->activeSelf());
  // Asks for the state in the hierarchy, because the bar may be hidden through a parent while its
  // own flag is still on.
  EXPECT_FALSE(Element("TopBar")->activeInHierarchy()) << "no HUD";
  // The key is held for a single frame and then released, so the menu sees one press.
  input.KeyDown(Key::Escape);
  testsupport::Frames(world, 1);
  input.KeyUp(Key::Escape);
  // The menu counts as on until its closing has run, hence the frames before the checks.
  testsupport::Frames(world, 20);
  EXPECT_FALSE(UIPerkMenu::IsOn());
  EXPECT_FALSE(UIMainControl::IsPerkMenuOn());
}

// The result starts with the object itself. Here b is followed by its own child c before its
// sibling d, which gives a, b, c, d; going level by level would give a, b, d, c.
TEST(UIBackpackRules, NestedChildrenComeDepthFirstParentFirst) {
  World world{PlatformServices()};
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  GameObject* c = world.CreateObject("c");
  GameObject* d = world.CreateObject("d");
  b->transform().SetParent(&a->transform());
  c->transform().SetParent(&b->transform());
  d->transform().SetParent(&a->transform());
  EXPECT_EQ(UI_BackpackClose::GetChildrenNested(*a), (std::vector<GameObject*>{a, b, c, d}));
}

// Follows one stored item from the counter on its button through the tap and the command to the
// count left in the store, then closes the backpack with a tap elsewhere.
TEST_F(LevelScreensTest, BackpackButtonsFireOneItemAndTheLevelTapClosesIt) {
  // Makes the backpack usable but does not unfold it: IsOpen is still false below, until its
  // button is tapped.
  OpenBackpack();
  const std::vector<Ability>& abilities = AbilityManager::GetAbilityList();
  // The position in the ability list is also the position in the button list, so one index serves
  // for both.
  int life = -1;
  for (size_t i = 0; i < abilities.size(); ++i)
    if (abilities[i].backPackAbility && abilities[i].itemKey == "Life") life = static_cast<int>(i);
  ASSERT_GE(life, 0) << "Level01 carries the life item";
  const UIButton& button = UIAbilityButton::instance->buttonList[life];
  UI_BackpackItem* counter = button.element()->GetComponent<UI_BackpackItem>();
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(UI_BackpackClose::IsOpen());
  EXPECT_FALSE(Element("AbilityBar/Backpack")->activeSelf()) << "folded at start";
  TapElement("Button_Backpack");
  ASSERT_TRUE(UI_BackpackClose::IsOpen());
  EXPECT_EQ(counter->_remainingUsesText->text, "0") << "none stored";
  // The count is changed in the store behind the interface's back; the counter has to pick it up
  // by itself.
  PlayerPrefUtil::SetItemCount("Life", 2);
  testsupport::Frames(world, 1);
  EXPECT_EQ(counter->_remainingUsesText->text, "2") << "a purchase shows on the next frame";
  std::vector<PlayerCommand> sent;
  // The handler writes to a local vector, so it is unsubscribed as soon as the tap has been
  // handled and cannot outlive that vector.
  const auto id = PlayerCommands::onCommandE.Subscribe(
      *UIMainControl::instance, [&](const PlayerCommand& command, const std::string&) { sent.push_back(command); });
  Tap(button.rectT->screenRect().center());
  // Three frames instead of one, so that a second command from the same tap would be recorded too.
  // The count then goes from 2 to 1 and no further.
  testsupport::Frames(world, 3);
  PlayerCommands::onCommandE.Unsubscribe(id);
  ASSERT_EQ(sent.size(), 1u) << "one command";
  EXPECT_EQ(sent[0].kind, _PlayerCommandKind::UseItem);
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Life"), 1) << "one item spent, once";
  EXPECT_EQ(counter->_remainingUsesText->text, "1");
  EXPECT_TRUE(UI_BackpackClose::IsOpen()) << "a tap on its own button leaves it open";

  Tap({640, 360});
  EXPECT_FALSE(UI_BackpackClose::IsOpen()) << "a tap on the level closes it";
  // The open state changes with the tap itself, while the object is checked as folded away one
  // frame later.
  testsupport::Frames(world, 1);
  EXPECT_FALSE(Element("AbilityBar/Backpack")->activeSelf());
}

// A scene's tutorial cards: one display over cards of the given (wave, order), each with its two button texts.
struct Cards {
  // The world owns the display and the cards. These pointers are valid until the world is
  // destroyed or the test destroys the display's object.
  UI_TutorialDisplay* display = nullptr;
  std::vector<UI_Tutorial*> cards;
};

// Builds the display and its cards by hand. The returned cards keep the order of the argument,
// while the display sorts its own list, so an index such as cards[2] means the third pair passed
// in and not the third card to open.
Cards MakeCards(World& world, std::vector<std::pair<int, int>> waveAndOrder, bool levelSelect = false) {
  Cards made;
  GameObject* root = world.CreateObject("Tutorials");
  // The root is inactive while the cards are put together, so the display does not wake up before
  // its list and its mode are complete.
  root->SetActive(false);
  made.display = root->AddComponent<UI_TutorialDisplay>();
  made.display->LevelSelectTutorial = levelSelect;
  for (const auto& [wave, order] : waveAndOrder) {
    GameObject* object = world.CreateObject("Card" + std::to_string(wave) + std::to_string(order));
    // Each card is held back in the same way until both of its button texts are assigned.
    object->SetActive(false);
    object->transform().SetParent(&root->transform());
    UI_Tutorial* card = object->AddComponent<UI_Tutorial>();
    card->WaveNumber = wave;
    card->Order = order;
    for (const char* name : {"Skip", "Next"}) {
      GameObject* label = world.CreateObject(name);
      label->transform().SetParent(&object->transform());
      label->AddComponent<Text>();
      (std::string_view(name) == "Skip" ? card->_skipText : card->_nextText) = label->AddComponent<MultiLanguageText>();
    }
    object->SetActive(true);
    made.display->_tutorials.emplace_back(card);
    made.cards.push_back(card);
  }
  root->SetActive(true);
  // The cards are begun by an explicit call, after the root is active and the list is filled.
  made.display->StartTutorials();
  return made;
}

// Replaces the level's own cards with those a test makes, and offers steps for moving to a wave
// and closing a card.
struct TutorialTest : LevelScreensTest {
  // Built with the fixture and so in force before SetUp runs; it lasts until the fixture is
  // destroyed.
  Hints::OffForRun cardsShown{false};  // the test process holds them off

  void SetUp() override {
    LevelScreensTest::SetUp();
    // The level's own cards would open at their waves too: these tests bring cards of their own.
    if (UI_TutorialDisplay* own = UI_TutorialDisplay::Instance.get()) engine::Destroy(own->gameObject());
    // Gives the destroyed display a frame to go before a test creates its own, as both are reached
    // through the same static instance.
    testsupport::Frames(world, 1);
  }
  // Takes the wave as the player counts it, from 1, while the spawn manager counts from 0:
  // SetWave(3) stores 2. The frame afterwards lets the display notice the change.
  void SetWave(int waveNumber) {
    SpawnManager::instance->currentWaveID = waveNumber - 1;
    testsupport::Frames(world, 1);
  }
  // Passing true skips the rest of the wave's cards, false goes on to the next one. The closing
  // runs on real time, since the game stands still behind a card.
  void Close(UI_Tutorial& card, bool skip) {
    card.Hide(skip);
    testsupport::Frames(world, 20);  // a quarter of a second of real time
  }
};

// The pairs are given out of order on purpose: sorted, they become (3, 0), (3, 1), (4, 0), that is
// cards 2, 1 and 0 of the argument.
TEST_F(TutorialTest, TwoCardsOfAWaveFollowWithNextThenCloseAndTheGameResumesAfterTheSecond) {
  Cards c = MakeCards(world, {{4, 0}, {3, 1}, {3, 0}});
  ASSERT_EQ(c.display->Current(), c.cards[2]) << "sorted by wave, then order";
  // Wave 2 has no card, so the first card must wait even though it is next in line.
  SetWave(2);
  EXPECT_FALSE(c.display->_tutorialOpen);
  SetWave(3);
  ASSERT_TRUE(c.display->_tutorialOpen);
  EXPECT_EQ(Time::timeScale(), 0) << "the game waits behind the card";
  UI_Tutorial& first = *c.cards[2];
  EXPECT_TRUE(first.OffersNext());
  EXPECT_EQ(first._nextText->TextFor(Languages::Language::English), "Next");
  EXPECT_EQ(first._nextText->TextFor(Languages::Language::Maori), "Kōkiri");
  EXPECT_EQ(first._skipText->TextFor(Languages::Language::Maori), "Mawhiti");

  Close(first, false);
  ASSERT_TRUE(c.display->_tutorialOpen) << "the second follows at once";
  // The game must stay stopped between two cards of one wave.
  EXPECT_EQ(Time::timeScale(), 0);
  UI_Tutorial& second = *c.cards[1];
  // There is still a card for wave 4, but Next is offered only for a further card of the same
  // wave.
  EXPECT_FALSE(second.OffersNext());
  EXPECT_EQ(second._nextText->TextFor(Languages::Language::English), "Close");
  EXPECT_EQ(second._nextText->TextFor(Languages::Language::Maori), "Kōpani");
  Close(second, false);
  EXPECT_FALSE(c.display->_tutorialOpen);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(c.display->Current(), c.cards[0]) << "wave 4's card waits for wave 4";
}

// Skipping the first of wave 3's three cards moves on past the other two, so the current card is
// the one of wave 4.
TEST_F(TutorialTest, SkipClosesResumesAndDropsTheRestOfTheWave) {
  Cards c = MakeCards(world, {{3, 0}, {3, 1}, {3, 2}, {4, 0}});
  SetWave(3);
  ASSERT_TRUE(c.display->_tutorialOpen);
  Close(*c.cards[0], true);
  EXPECT_FALSE(c.display->_tutorialOpen);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(c.display->Current(), c.cards[3]);
  // The wave is still 3, so a card that had merely been closed and not dropped would open again in
  // these frames.
  testsupport::Frames(world, 5);
  EXPECT_FALSE(c.display->_tutorialOpen);
}

// The setting is stored before the cards are made, so they meet it from their first frame. The
// card must stay fully transparent even at its own wave.
TEST_F(TutorialTest, WithHintsOffNoCardOpensAndTheGameNeverPauses) {
  PlayerPrefUtil::SetHints(false);
  Cards c = MakeCards(world, {{1, 0}});
  SetWave(1);
  testsupport::Frames(world, 5);
  EXPECT_FALSE(c.display->_tutorialOpen);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(c.cards[0]->canvasGroup->alpha, 0);
}

// The box says the opposite of the stored value: ticked means hints off. It is tapped twice to
// check both directions, each time against the store and not just the box.
TEST_F(TutorialTest, ThePauseMenusCheckBoxSwitchesHintsOffAndOnAndIsStored) {
  ASSERT_NE(Hints::Instance, nullptr);
  TapElement("MenuButton");
  ASSERT_TRUE(GameControl::IsGamePaused());
  const Toggle* box = Element("PauseMenu/HintsOff")->GetComponent<Toggle>();
  EXPECT_FALSE(box->isOn()) << "hints start on";
  TapElement("PauseMenu/HintsOff");
  EXPECT_TRUE(box->isOn());
  EXPECT_FALSE(PlayerPrefUtil::GetHintsOn());
  EXPECT_FALSE(Hints::AreOn());
  TapElement("PauseMenu/HintsOff");
  EXPECT_TRUE(PlayerPrefUtil::GetHintsOn());
}

// On the map the first number of a card stands for a level. The card for level 4 is due once level
// 3 has a star, and no longer once level 4 has been revealed.
TEST_F(TutorialTest, AMapCardOpensOnceItsLevelIsDueAndBeforeItsReveal) {
  {
    Cards c = MakeCards(world, {{4, 0}}, true);
    testsupport::Frames(world, 2);
    EXPECT_FALSE(c.display->_tutorialOpen) << "level 3 has no star yet";
    PlayerPrefUtil::SetLevelStars("Level03", 1);
    testsupport::Frames(world, 1);
    ASSERT_TRUE(c.display->_tutorialOpen);
    Close(*c.cards[0], false);
    // The first display is removed so that the second one starts afresh, as it would on a later
    // visit to the map.
    engine::Destroy(c.display->gameObject());
  }
  PlayerPrefUtil::SetLevelRevealed("Level04", true);  // the map's reveal
  testsupport::Frames(world, 1);
  Cards later = MakeCards(world, {{4, 0}}, true);
  testsupport::Frames(world, 2);
  EXPECT_FALSE(later.display->_tutorialOpen) << "a later visit";
  // No current card at all: the outdated one is dropped and does not wait for another chance.
  EXPECT_EQ(later.display->Current(), nullptr);
}

// Level 16's card is due after a star in level 15. The display is built three times over the same
// store: with no mark, with a damaged mark, and with the mark left by the second pass.
TEST_F(TutorialTest, TheCardAfterLevel15OpensOnceAndADamagedSeenMarkCountsAsUnseen) {
  PlayerPrefUtil::SetLevelStars("Level15", 2);
  for (const bool damaged : {false, true}) {
    Cards c = MakeCards(world, {{16, 0}}, true);
    const std::string key = c.display->GetTutorialKey(true, 16, 0);
    // The key joins the mode, the level and the order: LevelSelect, 16 and 0, then Tutorials.
    EXPECT_EQ(key, "LevelSelect160Tutorials");
    // Overwrites the mark left by the first pass with text that is no number; it has to be read as
    // not seen, so the card opens again.
    if (damaged) PlayerPrefs::SetString("Hints" + key, "not a number");
    testsupport::Frames(world, 1);
    ASSERT_TRUE(c.display->_tutorialOpen) << "damaged " << damaged;
    // Checked before the card is closed: opening it is what marks it as seen.
    EXPECT_TRUE(PlayerPrefUtil::GetHintSeen(key));
    Close(*c.cards[0], false);
    engine::Destroy(c.display->gameObject());
    testsupport::Frames(world, 1);
  }
  Cards again = MakeCards(world, {{16, 0}}, true);
  testsupport::Frames(world, 2);
  EXPECT_FALSE(again.display->_tutorialOpen) << "seen";
}

TEST(TutorialRules, AMissingCardInTheListIsALoadError) {
  World world{PlatformServices()};
  LogCapture log;
  GameObject* root = world.CreateObject("Tutorials");
  root->SetActive(false);
  // Called without an argument, this adds an entry that refers to no card; it is reported with its
  // position, 0, when the display wakes up.
  root->AddComponent<UI_TutorialDisplay>()->_tutorials.emplace_back();
  root->SetActive(true);
  EXPECT_TRUE(log.Contains("tutorial card 0 of the list is missing", LogLevel::Error));
}

// Four kinds with four steps each make the sixteen names. A flag shared by two towers would
// withhold both, so the flags are told apart by address.
TEST(TutorialRules, EachOfTheSixteenTowerNamesHasItsOwnFlag) {
  World world{PlatformServices()};
  Disable_Towers* gate = world.CreateObject("Gate")->AddComponent<Disable_Towers>();
  // Holds the addresses of the gate's fields and not their values, which are all false at this
  // point.
  std::vector<const bool*> seen;
  for (const char* kind : {"Forest", "Rock", "Poison", "Wind"})
    for (const char* step : {"2", "3", "4A", "4B"}) {
      const std::string name = std::string("Pa_") + kind + "_" + step;
      const bool* flag = gate->FlagFor(name);
      ASSERT_NE(flag, nullptr) << name;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), flag), 0) << name;
      seen.push_back(flag);
      EXPECT_FALSE(Disable_Towers::GetTowerUpgradeUnavailable(name));
    }
  // Names outside the table, such as a first or fifth step or an empty text, give no flag instead
  // of a wrong one.
  for (const char* other : {"Pa_Rock_1", "Pa_Rock_5", "Block", ""}) EXPECT_EQ(gate->FlagFor(other), nullptr) << other;
  gate->disableRock3 = true;
  EXPECT_TRUE(Disable_Towers::GetTowerUpgradeUnavailable("Pa_Rock_3"));
  // Withholding step 3 says nothing about 4A; each flag answers for its own name.
  EXPECT_FALSE(Disable_Towers::GetTowerUpgradeUnavailable("Pa_Rock_4A"));
}

// Asks the tower's template directly, without building one. ReadyToBeUpgrade gives the number of
// upgrades on offer, so withholding the single next tower takes it from 1 to 0.
TEST_F(LevelScreensTest, ARockTowerIsOfferedNoWithheldUpgrade) {
  const GameObject* rock2 = Resources::Load("DB_Vantor/Towers/Pa_Rock_2");
  ASSERT_NE(rock2, nullptr);
  const UnitTower* tower = rock2->GetComponent<UnitTower>();
  ASSERT_NE(tower, nullptr);
  ASSERT_EQ(tower->nextLevelTowerList.size(), 1u);
  EXPECT_EQ(tower->ReadyToBeUpgrade(), 1);
  Disable_Towers* gate = world.CreateObject("Gate")->AddComponent<Disable_Towers>();
  gate->disableRock3 = true;
  EXPECT_EQ(tower->ReadyToBeUpgrade(), 0) << "no upgrade to Pa_Rock_3 in this level";
  EXPECT_FALSE(tower->IsNextTowerOffered(0));
  // The flag for 4A is set and the one for step 3 cleared: a withheld tower further up does not
  // affect the step from 2 to 3.
  gate->disableRock4A = true;
  gate->disableRock3 = false;
  EXPECT_EQ(tower->ReadyToBeUpgrade(), 1);
}

// Two gates with different waves run side by side, so each must follow its own wave: the backpack
// the second, the Comet the fourth.
TEST_F(LevelScreensTest, WithheldCometAndBackpackShowAtTheirWaves) {
  GameObject* gates = world.CreateObject("Gates");
  Disable_Abilites* abilities = gates->AddComponent<Disable_Abilites>();
  abilities->disableComet = true;
  abilities->cometReactivateWave = 4;
  GameObject* comet = world.CreateObject("CometButton");
  // These calls are where the test passes the button to the gate, which has to show it again
  // later.
  EXPECT_FALSE(Disable_Abilites::GetAbilityAvaialablity("Comet", comet));
  EXPECT_TRUE(Disable_Abilites::GetAbilityAvaialablity("Backup", comet)) << "Backup is not withheld here";
  // The test hides the button itself, so if it is active at wave 4, the gate has switched it on.
  comet->SetActive(false);

  GameObject* backpack = world.CreateObject("Backpack");
  GameObject* packGate = world.CreateObject("PackGate");
  // Inactive until its fields are set, since the backpack is to be hidden as soon as the gate
  // starts.
  packGate->SetActive(false);
  Disable_BackPack* pack = packGate->AddComponent<Disable_BackPack>();
  pack->objectToDisable = backpack;
  pack->disabledAtBeginning = true;
  pack->enableOnWave = 2;
  packGate->SetActive(true);
  testsupport::Frames(world, 1);
  EXPECT_FALSE(backpack->activeSelf()) << "held back from the start";

  // Goes one wave past the backpack's own, to show that it stays visible and is not shown for wave
  // 2 alone.
  for (const int wave : {1, 2, 3, 4}) {
    SpawnManager::instance->currentWaveID = wave - 1;
    testsupport::Frames(world, 1);
    EXPECT_EQ(backpack->activeSelf(), wave >= 2) << "wave " << wave;
    EXPECT_EQ(comet->activeSelf(), wave >= 4) << "wave " << wave;
  }
}


// Level01 as a new player meets it: its own cards at their waves, the towers, the Comet and the backpack held back.
struct Level01Gates : LevelScreensTest {
  // Lets the level's own cards open. This fixture keeps the level's display, where TutorialTest
  // destroys it.
  Hints::OffForRun cardsShown{false};

  // Gives the position that CastAbility expects, or -1 if the level does not carry the ability.
  int AbilityIndex(std::string_view name) {
    const std::vector<Ability>& list = AbilityManager::GetAbilityList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

// Checks the order of the level's cards, opens the first one by starting wave 1, and then switches
// the language while it is on screen.
TEST_F(Level01Gates, ItsCardsOpenAtTheirWavesWithTheHintsTextsInBothLanguages) {
  UI_TutorialDisplay* display = UI_TutorialDisplay::Instance.get();
  ASSERT_NE(display, nullptr);
  std::vector<int> waves;
  for (const auto& card : display->_tutorials) waves.push_back(card->WaveNumber);
  EXPECT_TRUE(std::is_sorted(waves.begin(), waves.end()));
  EXPECT_EQ(waves.front(), 1);
  EXPECT_FALSE(display->_tutorialOpen) << "no card before the first wave";

  // Counted from 0, so this is the first wave; before this no card was open.
  SpawnManager::instance->currentWaveID = 0;
  testsupport::Frames(world, 1);
  ASSERT_TRUE(display->_tutorialOpen);
  EXPECT_EQ(Time::timeScale(), 0);
  const UI_InfoDisplay* words = display->Current()->GetComponent<UI_InfoDisplay>();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->_name->text, "Building");
  Languages::SetLanguage(Languages::Language::Maori);
  // Read without a frame in between: changing the language must update a card that is already
  // open.
  EXPECT_EQ(words->_name->text, "Hanga");
  EXPECT_EQ(display->Current()->_skipText->TextFor(Languages::Language::Maori), "Mawhiti");
  // The language is set through a static call, so it is put back before the test goes on.
  Languages::SetLanguage(Languages::Language::English);
  display->Current()->Hide(true);
  testsupport::Frames(world, 20);
  EXPECT_FALSE(display->_tutorialOpen);
  EXPECT_EQ(Time::timeScale(), 1) << "skipped: the rest of wave 1's cards are dropped";
  EXPECT_GT(display->Current()->WaveNumber, 1);
}

// Sends the commands directly and not through buttons, because hiding a button alone would not
// stop another caller of the same command.
TEST_F(Level01Gates, OnlyTheFirstTowersTheCometFromWave3AndNoBackpackGoThroughTheCommands) {
  for (const auto& tower : BuildManager::instance->towerList) {
    const int id = tower->templateID;
    EXPECT_TRUE(id < 10 || id == 24) << tower->gameObject()->name() << " is for a later level";
  }
  EXPECT_EQ(AbilityIndex("Thunderclap"), -1) << "left out of the level";
  const int comet = AbilityIndex("Comet");
  ASSERT_GE(comet, 0);
  // Plenty of energy, so that the cost is not what holds the cast back.
  AbilityManager::instance->energy = 100;
  const PlayerCommand cast = PlayerCommand::CastAbility(comet, {0, 0, 0});
  for (const int wave : {1, 2}) {
    SpawnManager::instance->currentWaveID = wave - 1;
    EXPECT_EQ(PlayerCommands::Execute(cast), PlayerCommands::WithheldMessage()) << "wave " << wave;
  }
  SpawnManager::instance->currentWaveID = 2;
  // Compares with the withheld text only: the gate no longer objects, whatever else the cast may
  // answer.
  EXPECT_NE(PlayerCommands::Execute(cast), PlayerCommands::WithheldMessage()) << "the Comet comes with wave 3";

  ASSERT_NE(UI_BackpackClose::Instance, nullptr);
  EXPECT_FALSE(UI_BackpackClose::Instance->gameObject()->activeSelf()) << "the backpack button is hidden";
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(0, {0, 0, 0})), PlayerCommands::WithheldMessage());
}

// The display is made from a list of names, and one unknown name must cost just its own card. The
// first entry is valid and still becomes a card.
TEST(TutorialRules, ACardNamingAHintTheTableDoesNotHaveIsALoadError) {
  // Declared before the world and so destroyed after it, which keeps the data in place while the
  // scene's objects are alive.
  RealData data;
  World world{PlatformServices()};
  LogCapture log;
  GameObject* root = world.CreateObject("Tutorials");
  root->SetActive(false);
  LevelTutorials* tutorials = root->AddComponent<LevelTutorials>();
  // A scene names the template; here the loaded one is handed over as the loader would.
  tutorials->cardsTemplate = const_cast<GameObject*>(Resources::Load("ui/TutorialCards"));
  // Both the list and the template are set while the root is inactive, as the cards are made on
  // activation.
  tutorials->cards = {{1, 0, "Build"}, {2, 0, "NoSuchHint"}};
  root->SetActive(true);
  EXPECT_TRUE(log.Contains("names the hint \"NoSuchHint\"", LogLevel::Error));
  ASSERT_EQ(tutorials->made.size(), 1u) << "the other card still shows";
  EXPECT_EQ(tutorials->display->_tutorials.size(), 1u);
}

// The backpack is hidden when the level starts, so its buttons must get their counters even though
// it was not visible then.
TEST(LaterLevelGates, Level03sBackpackComesBackAtWave2WithItsItemCounters) {
  RealData data;
  World world{PlatformServices()};
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level03"));
  testsupport::Frames(world, 3);
  ASSERT_NE(UI_BackpackClose::Instance, nullptr);
  GameObject* backpack = UI_BackpackClose::Instance->gameObject();
  EXPECT_FALSE(backpack->activeSelf());
  // Before wave 2 the command is refused with the same text as in Level01, not just left without a
  // button.
  EXPECT_EQ(PlayerCommands::Execute(PlayerCommand::UseItem(0, {0, 0, 0})), PlayerCommands::WithheldMessage());
  // Index 1 is the second wave; the frames after it let the gate show the backpack.
  SpawnManager::instance->currentWaveID = 1;
  testsupport::Frames(world, 3);
  EXPECT_TRUE(backpack->activeSelf());
  EXPECT_NE(PlayerCommands::Execute(PlayerCommand::UseItem(0, {0, 0, 0})), PlayerCommands::WithheldMessage());
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  int counters = 0;
  // Abilities outside the backpack are passed over, and each button that has a counter adds 1 to
  // the sum.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].backPackAbility)
      counters += UIAbilityButton::instance->buttonList[i].element()->GetComponent<UI_BackpackItem>() != nullptr;
  EXPECT_EQ(counters, 6) << "every item button counts its uses, though the backpack was hidden at its start";
}

}  // namespace
