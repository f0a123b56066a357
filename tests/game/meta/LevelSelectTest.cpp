// The level-select map, the level details, the star counter, the animated start through the intermediary scene,
// the hero panel, and the menus' whole path: title, map, a level, and back.
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/meta/DisplayAvailableLevels.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/LevelLoader.hpp"
#include "game/meta/LoadScene.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/meta/UI_HeroIcon.hpp"
#include "game/meta/UI_HeroSelector.hpp"
#include "game/meta/UI_HeroStore.hpp"
#include "game/meta/UI_HuiaDisplay.hpp"
#include "game/meta/UI_LevelDetails.hpp"
#include "game/ui/UIGameOver.hpp"
#include "tests/support/HeadlessWorld.hpp"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so world exists before SetUp runs and is
// destroyed after TearDown. The preferences are reached through static calls rather than through
// world, so an empty memory store is put in place on both sides of a test and no stars, hero or
// language pass from one test to the next.
struct LevelSelectTest : ::testing::Test {
  World world{PlatformServices()};
  void SetUp() override {
    Audio::UseNullBackend();
    PlayerPrefs::UseMemoryBackend();
    // Set before each test because ALevelIsShownOnlyAfterAStarOnTheOneBefore ends with the root on
    // another folder.
    DataFolder::SetRoot(VANTOR_DATA_DIR);
  }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }

  // A map of `count` buttons, each with the reveal animation.
  DisplayAvailableLevels* MakeMap(int count) {
    GameObject* root = world.CreateObject("Map");
    // The root stays inactive while it is built, so the map component wakes at the SetActive(true)
    // below with _buttons already filled.
    root->SetActive(false);
    std::vector<Ref<GameObject>> buttons;
    for (int i = 0; i < count; ++i) {
      GameObject* button = world.CreateObject("Button" + std::to_string(i));
      button->SetParent(root);
      auto* animator = button->AddComponent<Animator>();
      // Two states stand in for the button's animations: a very short resting state, first in the
      // list, and a reveal of 0.8 seconds, long enough for a test to catch it still playing.
      AnimationState shown, reveal;
      shown.name = "Shown";
      shown.length = 0.01f;
      reveal.name = "Anim_LevelNew";
      reveal.length = 0.8f;
      animator->states = {shown, reveal};
      buttons.push_back(button);
    }
    auto* map = root->AddComponent<DisplayAvailableLevels>();
    map->_buttons = buttons;
    root->SetActive(true);
    return map;
  }
  // Reads the button's own active flag, which says nothing about whether its parents are active.
  static bool Shown(const DisplayAvailableLevels* map, int i) { return map->_buttons[static_cast<size_t>(i)]->activeSelf(); }
  // The element at `path` of names under the canvas ("Details/Name"); nullptr if none.
  GameObject* Child(std::string_view path) {
    GameObject* object = world.Find("Canvas");
    // Each pass takes the name before the next slash and descends into it. "Details/Name" first
    // finds Details and leaves "Name"; the second pass finds no slash, takes the whole rest and
    // empties it, which ends the loop. A name that is not found makes object null and ends the
    // loop too.
    for (std::string_view rest = path; object && !rest.empty();) {
      const auto slash = rest.find('/');
      object = Interface::FindChild(*object, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    }
    return object;
  }
  void Click(std::string_view path) {
    GameObject* object = Child(path);
    // A failed ASSERT returns from this helper only; the test that called Click carries on.
    ASSERT_NE(object, nullptr) << path;
    // Presses the button component directly, so no pointer position or hit test is involved.
    object->GetComponent<Button>()->Press();
  }
};

TEST_F(LevelSelectTest, AFreshMapRevealsOnlyLevel01OnceAndThenShowsItAtOnce) {
  DisplayAvailableLevels* map = MakeMap(15);
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(Shown(map, i));
  // The two runs of 0.3 seconds fall on either side of the half-second wait: nothing at 0.3, the
  // reveal under way at 0.6.
  testsupport::RunSeconds(world, 0.3f);
  EXPECT_FALSE(Shown(map, 0)) << "the reveal waits half a second";
  testsupport::RunSeconds(world, 0.3f);
  EXPECT_TRUE(Shown(map, 0));
  // The reveal began at about 0.5 seconds and lasts 0.8, so at 0.6 it is still playing.
  EXPECT_TRUE(map->_buttons[0]->GetComponent<Animator>()->IsInState("Anim_LevelNew"));
  EXPECT_TRUE(PlayerPrefUtil::GetLevelRevealed("Level01")) << "stored as the reveal starts";
  for (int i = 1; i < 15; ++i) EXPECT_FALSE(Shown(map, i)) << i;

  // Only the objects go; the store keeps Level01's revealed flag, which is what makes the next map
  // a second visit.
  world.Destroy(map->gameObject());
  map = MakeMap(15);
  testsupport::Frames(world, 2);
  EXPECT_TRUE(Shown(map, 0)) << "a second visit shows it without the reveal";
  EXPECT_TRUE(map->_buttons[0]->GetComponent<Animator>()->IsInState("Shown"));
}

TEST_F(LevelSelectTest, ALevelIsShownOnlyAfterAStarOnTheOneBefore) {
  // Level01 is both revealed and starred, so Level02 is open but has no revealed flag yet. Level03
  // is the opposite case: it has the flag but lacks the star before it.
  PlayerPrefUtil::SetLevelRevealed("Level01", true);
  PlayerPrefUtil::SetLevelStars("Level01", 1);
  PlayerPrefUtil::SetLevelRevealed("Level03", true);  // revealed once, but Level02 has no star
  DisplayAvailableLevels* map = MakeMap(15);
  // Long enough for the half-second wait, which Level02 still has to go through on this map.
  testsupport::RunSeconds(world, 0.7f);
  EXPECT_TRUE(Shown(map, 0));
  EXPECT_TRUE(Shown(map, 1)) << "Level02 is revealed after Level01's first star";
  EXPECT_FALSE(Shown(map, 2));

  // A star on Level02 opens Level03.
  PlayerPrefUtil::SetLevelStars("Level02", 2);
  // The star was stored after the first map had woken, so a new map is made to start from the
  // changed store.
  world.Destroy(map->gameObject());
  map = MakeMap(3);  // a map with fewer buttons than levels handles the buttons it has
  testsupport::RunSeconds(world, 0.7f);
  EXPECT_TRUE(Shown(map, 1));
  EXPECT_TRUE(Shown(map, 2));

  // In a data folder without the Level03 scene its button stays hidden, open as it is.
  DataFolder::SetRoot(VANTOR_TEST_DATA_DIR);
  world.Destroy(map->gameObject());
  map = MakeMap(3);
  testsupport::RunSeconds(world, 0.7f);
  EXPECT_FALSE(Shown(map, 2));
  EXPECT_FALSE(LevelLoader::SceneExists("Level03"));
}

TEST_F(LevelSelectTest, TheDetailsPanelShowsTheStarsAndChallengesOfTheLevel) {
  PlayerPrefUtil::SetLevelStars("Level01", 2);
  // Only the second bonus star is stored, so a mix-up of the two challenge icons would show in the
  // checks below.
  PlayerPrefUtil::SetLevelBonusStarB("Level01");
  GameObject* root = world.CreateObject("Details");
  root->SetActive(false);
  auto* details = root->AddComponent<UI_LevelDetails>();
  for (int i = 0; i < 3; ++i) details->_huiaIcons.push_back(world.CreateObject("Star"));
  for (int i = 0; i < 2; ++i) details->_challengeIcons.push_back(world.CreateObject("Challenge"));
  root->SetActive(true);
  // Counts the icons that are switched on, whichever positions they have.
  auto shown = [&](const std::vector<Ref<GameObject>>& icons) {
    int n = 0;
    for (const auto& icon : icons) n += icon->activeSelf() ? 1 : 0;
    return n;
  };
  details->SetDisplay("Level01");
  EXPECT_EQ(shown(details->_huiaIcons), 2);
  EXPECT_FALSE(details->_challengeIcons[0]->activeSelf());
  EXPECT_TRUE(details->_challengeIcons[1]->activeSelf());
  // Nothing is stored for Level02, so SetDisplay has to switch off the icons that Level01 left on,
  // not merely switch some on.
  details->SetDisplay("Level02");
  EXPECT_EQ(shown(details->_huiaIcons), 0) << "after an earlier selection";
  EXPECT_EQ(shown(details->_challengeIcons), 0);
  // SetLevelStars stores the 7 as it is, so the panel must stop at its three icons.
  PlayerPrefUtil::SetLevelStars("Level02", 7);  // more than there are icons
  details->SetDisplay("Level02");
  EXPECT_EQ(shown(details->_huiaIcons), 3);
}

TEST_F(LevelSelectTest, TheStarCounterCountsOutOf45) {
  struct Case {
    int starsEach;
    const char* shown;
  } cases[] = {{0, "0/45"}, {3, "45/45"}};
  // Fifteen levels with three stars each make 45. The zero case leaves the store empty, because
  // SetLevelStars writes nothing when the new count is not higher than the old one.
  for (const Case& c : cases) {
    PlayerPrefs::UseMemoryBackend();
    for (auto key : {"Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level07", "Level08",
                     "Level09", "Level10", "Level11", "Level12", "Level13", "Level14", "Level15"})
      PlayerPrefUtil::SetLevelStars(key, c.starsEach);
    GameObject* object = world.CreateObject("Huia");
    // Inactive until both components are on it, so the display finds its Text when it wakes.
    object->SetActive(false);
    auto* text = object->AddComponent<Text>();
    object->AddComponent<UI_HuiaDisplay>();
    object->SetActive(true);
    EXPECT_EQ(text->text, c.shown);
  }
}

TEST_F(LevelSelectTest, AMissingLevelSceneIsAClearErrorAndTheSceneStays) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_LevelSelect"));
  testsupport::Frames(world, 1);
  // Capturing starts after the map has loaded, so the messages searched below come from the
  // request and what follows it.
  LogCapture log;
  world.FindObjectOfType<LoadScene>()->LoadLevel("Level16");  // beyond the fifteen levels of the map
  // Gives a wrongly started scene change a second to happen before the active scene is checked.
  testsupport::RunSeconds(world, 1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Screen_LevelSelect");
  EXPECT_TRUE(log.Contains("no scene \"Level16\"", LogLevel::Error));
}

TEST_F(LevelSelectTest, TheHeroPanelStoresTheChoiceAndLabelsItInTheLanguage) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_LevelSelect"));
  testsupport::Frames(world, 2);
  auto* store = world.FindObjectOfType<UI_HeroStore>();
  // The same label is read through the whole test, so each expectation shows how the previous
  // click or language change altered it.
  Text* label = store->_selectText.get();
  EXPECT_EQ(store->selectedInfo()->ID, "Tane") << "a fresh store opens on Tane";
  EXPECT_EQ(label->text, "Selected");
  // Tells whether the portrait of the given hero carries the mark of the stored choice.
  auto marker = [&](const char* hero) { return Child(hero)->GetComponent<UI_HeroSelector>()->_selectedIcon->activeSelf(); };
  Click("TopBar/HeroesButton");
  testsupport::Frames(world, 1);
  EXPECT_TRUE(marker("Tane"));

  // Choosing a portrait only changes which hero is on view. Hine is not the stored hero, so the
  // label offers "Select"; the choice is stored by the Select button further down.
  Click("Heroes/Portraits/Hine");
  EXPECT_EQ(label->text, "Select");
  Languages::SetLanguage(Languages::Language::Maori);
  // No frame is stepped after SetLanguage, so the label has to change within the call itself.
  EXPECT_EQ(label->text, "Pāwhiri");
  Click("Heroes/Select");
  EXPECT_EQ(label->text, "Kopou");
  EXPECT_EQ(PlayerPrefUtil::GetHeroSelected(), "Hine");
  EXPECT_TRUE(marker("Hine"));
  EXPECT_FALSE(marker("Tane"));
  // The hero icon is a separate component, and it must follow the new choice as well.
  EXPECT_EQ(UI_HeroIcon::Instance->_heroIconImage->sprite, "art/heroes/hine.svg");
  UI_HeroIcon::Instance->SetHeroIcon("Maui");  // not one of the six
  EXPECT_EQ(UI_HeroIcon::Instance->_heroIconImage->sprite, "art/heroes/hine.svg");
  // Goes back to English so that the Maori choice is not left as the selected language after this
  // test.
  Languages::SetLanguage(Languages::Language::English);
}

TEST_F(LevelSelectTest, AnUnknownStoredHeroMeansNoHeroIsChosen) {
  // Stored before the scene loads, so the hero store opens with a name it does not know.
  PlayerPrefUtil::SetHeroSelected("Maui");
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_LevelSelect"));
  testsupport::Frames(world, 2);
  auto* store = world.FindObjectOfType<UI_HeroStore>();
  // A fresh store shows "Selected" for Tane; here the label must stay on "Select", which shows
  // that the unknown name did not fall back to a chosen hero.
  EXPECT_EQ(store->_selectText->text, "Select");
  EXPECT_LE(log.Count(LogLevel::Warning), 1);
}

// The menus' whole path, headless: title, map, Level01's details, the animated start through the intermediary
// scene, a restart the same way, and back to the map after the game is over.
TEST_F(LevelSelectTest, FromTheTitleToLevel01AndBackToTheMap) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Screen_Title"));
  testsupport::Frames(world, 2);
  Click("Play");
  auto sceneIs = [&](const char* name) { return SceneManager::GetActiveSceneName() == name; };
  // The wait ends at its limit even when the scene never comes, so the scene is asserted again
  // after it.
  testsupport::SecondsUntil(world, [&] { return sceneIs("Screen_LevelSelect"); }, 5);
  ASSERT_TRUE(sceneIs("Screen_LevelSelect"));
  // Covers the half-second wait before the reveal and leaves a second for the animation.
  testsupport::RunSeconds(world, 1.5f);  // Level01's reveal
  Click("Map/Level01");
  EXPECT_TRUE(Child("Details")->activeSelf());
  EXPECT_EQ(Child("Details/Name")->GetComponent<Text>()->text, "The Forest Edge");

  bool sawIntermediary = false;
  Click("Details/Start");
  // The intermediary scene is active only in passing, so the condition doubles as an observer: it
  // notes the scene whenever it is evaluated and keeps the note once set.
  testsupport::SecondsUntil(world, [&] {
    sawIntermediary = sawIntermediary || sceneIs("Screen_BetweenLevels");
    return sceneIs("Level01");
  }, 5);
  ASSERT_TRUE(sceneIs("Level01"));
  EXPECT_TRUE(sawIntermediary);
  // The request has to be cleared once the level is reached, so no old target is left in the
  // loader.
  EXPECT_TRUE(LevelLoader::Instance->_levelToLoad.empty());

  // Restart: the level's own scene again, through the intermediary scene.
  testsupport::Frames(world, 2);
  // False means the level was lost, which is why the Victory element must be hidden below.
  Vantor::GameControl::GameOver(false);
  testsupport::SecondsUntil(world, [&] { return Vantor::UIGameOver::IsShown(); }, 5);
  ASSERT_TRUE(Vantor::UIGameOver::IsShown());
  GameObject* screen = Vantor::UIGameOver::instance->gameObject();
  EXPECT_FALSE(Interface::FindChild(*screen, "Victory")->activeSelf());
  sawIntermediary = false;
  Interface::FindChild(*screen, "Restart")->GetComponent<Button>()->Press();
  testsupport::SecondsUntil(world, [&] {
    sawIntermediary = sawIntermediary || sceneIs("Screen_BetweenLevels");
    // Level01 is already the active scene when Restart is pressed. Without the first half of the
    // condition the wait would end at once, before any reload.
    return sawIntermediary && sceneIs("Level01");
  }, 5);
  EXPECT_TRUE(sawIntermediary);
  ASSERT_TRUE(sceneIs("Level01"));

  testsupport::Frames(world, 2);
  Vantor::GameControl::GameOver(false);
  testsupport::SecondsUntil(world, [&] { return Vantor::UIGameOver::IsShown(); }, 5);
  ASSERT_TRUE(Vantor::UIGameOver::IsShown());
  // The screen is fetched again through instance, because the pointer used before the restart
  // belonged to the level scene that has since been replaced.
  Interface::FindChild(*Vantor::UIGameOver::instance->gameObject(), "Map")->GetComponent<Button>()->Press();
  testsupport::SecondsUntil(world, [&] { return sceneIs("Screen_LevelSelect"); }, 5);
  EXPECT_TRUE(sceneIs("Screen_LevelSelect"));
  testsupport::Frames(world, 1);  // the scene's own copy of the services removes itself
  EXPECT_EQ(world.FindObjectsOfType<Languages>().size(), 1u) << "one set of menu services for the run";
  EXPECT_EQ(world.FindObjectsOfType<LevelLoader>().size(), 1u);
}

}  // namespace
