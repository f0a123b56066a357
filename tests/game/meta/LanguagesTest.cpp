// The language manager, bilingual texts, the language switch, the info displays and the encyclopedia locks.
#include <gtest/gtest.h>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/ChangeLanguage.hpp"
#include "game/meta/InfoDB.hpp"
#include "game/meta/Languages.hpp"
#include "game/meta/MultiLanguageText.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/meta/UI_EncyclopediaEntry.hpp"
#include "game/meta/UI_InfoDisplay.hpp"
#include "tests/support/HeadlessWorld.hpp"

using namespace engine;
using Language = Languages::Language;

namespace {

// Follows the chosen language from the preference store, through the single Languages manager and
// its UpdateLanguage event, to the labels and info panels that show it. Most tests make a manager
// first, then change the language and read the texts, often without stepping a frame, because
// listeners are called during the change. MakeText and the panel tests fill the fields while the
// object is inactive, so that components wake with their data in place. The info tables and the
// encyclopedia locks are tested here too; they need no manager.
struct LanguagesTest : ::testing::Test {
  World world{PlatformServices()};
  void SetUp() override {
    PlayerPrefs::UseMemoryBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
  }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }

  Languages* MakeManager(const char* name = "Languages") {
    return world.CreateObject(name)->AddComponent<Languages>();
  }
  MultiLanguageText* MakeText(std::string english, std::string maori) {
    GameObject* object = world.CreateObject("Label");
    object->SetActive(false);
    object->AddComponent<Text>();
    auto* text = object->AddComponent<MultiLanguageText>();
    text->_englishText = std::move(english);
    text->_maoriText = std::move(maori);
    object->SetActive(true);
    return text;
  }
  // Reads the Text beside the component on the same object, which is what a player would see.
  static std::string Shown(const MultiLanguageText* text) { return text->GetComponent<Text>()->text; }
};

TEST_F(LanguagesTest, AFreshStoreStartsInEnglishAndAChangeIsStoredAndAnnounced) {
  Languages* manager = MakeManager();
  EXPECT_EQ(Languages::Instance.get(), manager);
  EXPECT_EQ(Languages::SelectedLanguage(), Language::English);
  Language heard = Language::English;
  int calls = 0;
  // The subscription is tied to the manager as its owner. The counter checks that one change is
  // announced exactly once.
  Languages::UpdateLanguage.Subscribe(*manager, [&](Language l) { heard = l, ++calls; });
  Languages::SetLanguage(Language::Maori);
  EXPECT_EQ(Languages::SelectedLanguage(), Language::Maori);
  EXPECT_EQ(PlayerPrefs::GetString("LanguageSelected"), "Maori");
  EXPECT_EQ(heard, Language::Maori);
  EXPECT_EQ(calls, 1);
}

TEST_F(LanguagesTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheLanguage) {
  Languages* first = MakeManager("First");
  Languages::SetLanguage(Language::Maori);
  // Written to the store directly, past the manager, so that the store says English while the
  // first manager still holds Maori.
  PlayerPrefs::SetString("LanguageSelected", "English");  // what the second would read, were it to take over
  MakeManager("Second");
  // The second manager disappears only after a frame, so Find would be too early before it.
  testsupport::Frames(world, 1);
  EXPECT_EQ(Languages::Instance.get(), first);
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
  EXPECT_EQ(Languages::SelectedLanguage(), Language::Maori);
}

TEST_F(LanguagesTest, AnUnknownStoredLanguageReadsAsEnglish) {
  // Must be stored before MakeManager, because the manager reads the preference when it starts.
  PlayerPrefs::SetString("LanguageSelected", "Klingon");
  MakeManager();
  EXPECT_EQ(Languages::SelectedLanguage(), Language::English);
}

TEST_F(LanguagesTest, TextsFollowTheLanguageAtOnceAndAnEmptyMaoriTextIsFlagged) {
  MakeManager();
  MultiLanguageText* wave = MakeText("Wave ", "Ope taua ");
  MultiLanguageText* untranslated = MakeText("Close", "");
  testsupport::Frames(world, 1);
  EXPECT_EQ(Shown(wave), "Wave ");
  ChangeLanguage::SetLanguage("Maori");
  EXPECT_EQ(Shown(wave), "Ope taua ");
  // An empty Maori text shows this placeholder and does not fall back to the English one, so a
  // missing translation is easy to see.
  EXPECT_EQ(Shown(untranslated), "PLEASE IMPLEMENT!");

  // Only keeps the suffix; the label is rewritten at the next language change or when the object
  // is switched on again.
  wave->SetAppendedText("3");
  EXPECT_EQ(Shown(wave), "Ope taua ") << "the suffix shows with the next update";
  ChangeLanguage::ToggleLanguage();
  // The suffix is joined on directly, so the space at the end of "Wave " is what separates it from
  // the 3.
  EXPECT_EQ(Shown(wave), "Wave 3");
  EXPECT_EQ(Shown(untranslated), "Close");

  // A text switched off during a change catches up when it comes back.
  wave->gameObject()->SetActive(false);
  ChangeLanguage::SetLanguage("Maori");
  ChangeLanguage::SetLanguage("Français");  // ignored
  wave->gameObject()->SetActive(true);
  // No frame is stepped: switching the object on is enough to fetch the language it missed. Maori
  // also shows that the unknown name did not reset the choice.
  EXPECT_EQ(Shown(wave), "Ope taua 3");
}

TEST_F(LanguagesTest, EveryInfoTableLoadsWithBothLanguagesFilled) {
  // Covers the info types 0 to 6; 7 is the first value without a table and gives an empty name. A
  // new type means raising both numbers.
  for (int kind = 0; kind <= 6; ++kind) {
    const std::string name = UI_InfoDisplay::GetInfoDBName(static_cast<UI_InfoDisplay::InfoType>(kind));
    const InfoDB* table = InfoDB::LoadInfoList(name);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_FALSE(table->Keys.empty()) << name;
    for (size_t i = 0; i < table->Keys.size(); ++i) {
      // The lists are parallel and indexed by the position in Keys, which is safe only because a
      // table with uneven lists is not loaded.
      EXPECT_FALSE(table->EnglishNames[i].empty() || table->MaoriNames[i].empty() ||
                   table->EnglishDescriptions[i].empty() || table->MaoriDescriptions[i].empty())
          << name << " " << table->Keys[i];
    }
  }
  EXPECT_EQ(UI_InfoDisplay::GetInfoDBName(static_cast<UI_InfoDisplay::InfoType>(7)), "");
}

TEST_F(LanguagesTest, AnInfoTableWhoseListsDifferInLengthIsAnErrorNamingIt) {
  InfoDB table;
  table.Keys = {"A", "B"};
  // Gives four lists two entries each, matching Keys, so that MaoriDescriptions with one entry is
  // the only list to report.
  table.EnglishNames = table.EnglishDescriptions = table.MaoriNames = table.ImagesAssociated = {"x", "y"};
  table.MaoriDescriptions = {"x"};
  EXPECT_EQ(table.LengthProblem(), "MaoriDescriptions has 1 entries, Keys has 2");
  table.MaoriDescriptions.push_back("y");
  EXPECT_EQ(table.LengthProblem(), "");

  DataFolder::SetRoot(VANTOR_TEST_DATA_DIR);
  // Drops what was loaded from the other folder, so that the lookup really goes to the test data.
  // The same is done after switching back, so that later tests do not get test data.
  Resources::Clear();
  // Created just before the load, so the count covers only the errors of this one call.
  LogCapture log;
  EXPECT_EQ(InfoDB::LoadInfoList("Uneven"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Info table \"Uneven\""));
  DataFolder::SetRoot(VANTOR_DATA_DIR);
  Resources::Clear();
}

TEST_F(LanguagesTest, TheInfoDisplayShowsTheChosenEntryInTheCurrentLanguage) {
  MakeManager();
  GameObject* panel = world.CreateObject("Panel");
  panel->SetActive(false);
  auto* name = world.CreateObject("Name")->AddComponent<Text>();
  auto* description = world.CreateObject("Description")->AddComponent<Text>();
  auto* picture = world.CreateObject("Picture")->AddComponent<Image>();
  auto* display = panel->AddComponent<UI_InfoDisplay>();
  // The type has to be set before the panel is activated, because its entries are read at that
  // moment; the size check follows without a frame in between.
  display->Selected = UI_InfoDisplay::InfoType::Items;
  display->_name = name;
  display->_description = description;
  display->_image = picture;
  panel->SetActive(true);
  ASSERT_EQ(display->info().size(), 6u);

  display->SetDisplay("Coin");
  EXPECT_EQ(name->text, "Kura");
  EXPECT_EQ(picture->sprite, "art/items/coin.svg");
  display->SetDisplay("NoSuchItem");
  EXPECT_EQ(display->selectedInfo()->ID, "Coin") << "an unknown ID leaves the panel as it was";
  Languages::SetLanguage(Language::Maori);
  // SetDisplay is not called again: the panel hears the language change and rewrites the entry it
  // already shows.
  EXPECT_EQ(description->text, display->selectedInfo()->MaoriDescription) << "the open panel follows at once";
}

TEST_F(LanguagesTest, AnEncyclopediaEntryStaysLockedUntilItsLevelHasAStar) {
  struct Case {
    int minLevel;
    int level03Stars;
    // Levels 0 and -1 mean no condition, so the entry is open without stars. Level 3 needs at
    // least one star on Level03, and level 2 stays locked because Level02 has none.
    bool open;
  } cases[] = {{0, 0, true}, {-1, 0, true}, {3, 0, false}, {3, 1, true}, {2, 0, false}};
  for (const Case& c : cases) {
    PlayerPrefs::UseMemoryBackend();
    // Zero stars are not written, so those cases test a level with no record in the store.
    if (c.level03Stars > 0) PlayerPrefUtil::SetLevelStars("Level03", c.level03Stars);
    GameObject* object = world.CreateObject("Entry");
    object->SetActive(false);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    GameObject* icon = world.CreateObject("Icon");
    icon->SetParent(object);
    auto* iconImage = icon->AddComponent<Image>();
    auto* entry = object->AddComponent<UI_EncyclopediaEntry>();
    entry->_minLevelCompleted = c.minLevel;
    object->SetActive(true);
    testsupport::Frames(world, 1);
    EXPECT_EQ(button->interactable, c.open) << c.minLevel << " " << c.level03Stars;
    // Compares two truths: the child's picture must have the disabled colour when the entry is
    // locked and must not have it when open.
    EXPECT_EQ(iconImage->color == entry->_buttonDisabledColor, !c.open) << c.minLevel;
    world.Destroy(object);
  }
}

}  // namespace
