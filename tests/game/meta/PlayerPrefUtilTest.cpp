/*
 * Pins down the stored form of the player's progress: which key each operation writes, with which
 * type and value, and how absent, odd or extreme values read back. The tests go through
 * PlayerPrefUtil on one side and look at the raw store on the other, so a renamed key or a changed
 * encoding fails here before it makes existing saves unreadable. Most use a memory store; one
 * writes a real file and opens it again. A last test checks the level names built from an index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/LevelInfo.hpp"
#include "game/meta/PlayerPrefKeys.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "support/ProcessTag.hpp"

namespace Prefs = engine::PlayerPrefs;
using Language = Languages::Language;

namespace {

// The store is shared by the whole process, so each test begins and ends with an empty one in
// memory.
struct PlayerPrefUtilTest : ::testing::Test {
  void SetUp() override { Prefs::UseMemoryBackend(); }
  void TearDown() override { Prefs::UseMemoryBackend(); }
};

// Each write operation, the key it must write and what the store must then hold there.
struct KeyCase {
  const char* what;
  std::function<void()> write;
  const char* key;
  Prefs::PrefType type;
  std::string stored;  // as text, for one table across the three kinds
};

// Reads the key with the getter of its expected type and turns the value into text. Type None
// gives a text that no entry in the table expects.
std::string Stored(const char* key, Prefs::PrefType type) {
  switch (type) {
    case Prefs::PrefType::Int:
      return std::to_string(Prefs::GetInt(key));
    case Prefs::PrefType::Float:
      return std::to_string(Prefs::GetFloat(key));
    case Prefs::PrefType::Text:
      return Prefs::GetString(key);
    case Prefs::PrefType::None:
      break;
  }
  return "<none>";
}

TEST_F(PlayerPrefUtilTest, EveryOperationWritesItsKey) {
  // Each entry runs against an empty store, so counts start from zero: spending 15 stores -15 and
  // using one item stores -1. The hint switch is stored the other way round, on as 0 and off as 1.
  const KeyCase cases[] = {
      {"first game started", [] { PlayerPrefUtil::SetIsFirstGameStarted(true); }, "FirstGame", Prefs::PrefType::Int, "1"},
      {"first game reset", [] { PlayerPrefUtil::SetIsFirstGameStarted(false); }, "FirstGame", Prefs::PrefType::Int, "0"},
      {"hero", [] { PlayerPrefUtil::SetHeroSelected("Hine"); }, "SelectedHero", Prefs::PrefType::Text, "Hine"},
      {"pounamu", [] { PlayerPrefUtil::AddPounamu(40); }, "Consumable", Prefs::PrefType::Int, "40"},
      {"pounamu spent", [] { PlayerPrefUtil::RemovePounamu(15); }, "Consumable", Prefs::PrefType::Int, "-15"},
      {"stars", [] { PlayerPrefUtil::SetLevelStars("Level03", 2); }, "Level03Stars", Prefs::PrefType::Int, "2"},
      {"revealed", [] { PlayerPrefUtil::SetLevelRevealed("Level03", true); }, "Level03Revealed", Prefs::PrefType::Int, "1"},
      {"hidden", [] { PlayerPrefUtil::SetLevelRevealed("Level03", false); }, "Level03Revealed", Prefs::PrefType::Int, "0"},
      {"bonus A", [] { PlayerPrefUtil::SetLevelBonusStarA("Level07"); }, "Level07BonusStarA", Prefs::PrefType::Int, "1"},
      {"bonus B", [] { PlayerPrefUtil::SetLevelBonusStarB("Level07"); }, "Level07BonusStarB", Prefs::PrefType::Int, "1"},
      {"maori", [] { PlayerPrefUtil::SetLanguage(Language::Maori); }, "LanguageSelected", Prefs::PrefType::Text, "Maori"},
      {"english", [] { PlayerPrefUtil::SetLanguage(Language::English); }, "LanguageSelected", Prefs::PrefType::Text, "English"},
      {"hints on", [] { PlayerPrefUtil::SetHints(true); }, "Hints", Prefs::PrefType::Int, "0"},
      {"hints off", [] { PlayerPrefUtil::SetHints(false); }, "Hints", Prefs::PrefType::Int, "1"},
      {"hint seen", [] { PlayerPrefUtil::SetHintSeen("InLevel12Card", true); }, "HintsInLevel12Card", Prefs::PrefType::Int, "1"},
      {"music", [] { PlayerPrefUtil::SetMusicVolume(0.5f); }, "Music", Prefs::PrefType::Float, std::to_string(0.5f)},
      {"sfx", [] { PlayerPrefUtil::SetSFXVolume(0.25f); }, "SFX", Prefs::PrefType::Float, std::to_string(0.25f)},
      {"item count", [] { PlayerPrefUtil::SetItemCount("Giant", 4); }, "GiantItemCount", Prefs::PrefType::Int, "4"},
      {"item added", [] { PlayerPrefUtil::AddItem("Coin"); }, "CoinItemCount", Prefs::PrefType::Int, "1"},
      {"item used", [] { PlayerPrefUtil::UseItem("Life"); }, "LifeItemCount", Prefs::PrefType::Int, "-1"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each entry, otherwise the keys of earlier entries would still be listed.
    Prefs::UseMemoryBackend();
    c.write();
    // Compares the whole list of keys, so an extra key fails as surely as a missing or misspelt
    // one.
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{c.key});
    // The type is checked apart from the value, because as text the number 1 and the string "1"
    // look the same.
    EXPECT_EQ(Prefs::TypeOf(c.key), c.type);
    EXPECT_EQ(Stored(c.key, c.type), c.stored);
  }
}

TEST_F(PlayerPrefUtilTest, AFreshStoreReadsAsANewPlayer) {
  EXPECT_TRUE(PlayerPrefUtil::GetIsFirstGame());
  EXPECT_EQ(PlayerPrefUtil::GetHeroSelected(), "Tane");
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 0);
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), 0);
  EXPECT_EQ(PlayerPrefUtil::GetLanguage(), Language::English);
  // The hint switch is stored inverted, so a missing key, read as 0, means that hints are on.
  EXPECT_TRUE(PlayerPrefUtil::GetHintsOn());
  EXPECT_FALSE(PlayerPrefUtil::GetHintSeen("LevelSelect01Card"));
  // Without a stored volume both read as silence; NewGameSetup is what seeds the audible values on
  // a first run.
  EXPECT_EQ(PlayerPrefUtil::GetMusicVolume(), 0.0f);
  EXPECT_EQ(PlayerPrefUtil::GetSFXVolume(), 0.0f);
  EXPECT_FALSE(PlayerPrefUtil::GetLevelRevealed("Level01"));
  EXPECT_FALSE(PlayerPrefUtil::GetLevelBonusStarA("Level01"));
  EXPECT_TRUE(Prefs::Keys().empty());  // reading writes nothing
}

TEST_F(PlayerPrefUtilTest, StarsNeverGoDown) {
  PlayerPrefUtil::SetLevelStars("Level02", 2);
  // The lower result is ignored, so replaying a level badly cannot take stars away.
  PlayerPrefUtil::SetLevelStars("Level02", 1);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level02"), 2);
  PlayerPrefUtil::SetLevelStars("Level02", 3);
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level02"), 3);
  PlayerPrefUtil::SetLevelStars("Level05", 0);  // not more than the absent 0: nothing written
  EXPECT_FALSE(Prefs::HasKey("Level05Stars"));
}

TEST_F(PlayerPrefUtilTest, TotalStarsCountTheFifteenLevelsOnly) {
  for (std::string_view level : PlayerPrefKeys::LevelKeys) PlayerPrefUtil::SetLevelStars(level, 3);
  // Neither a level outside the fifteen keys nor a bonus star may count, so the total stays at 15
  // times 3.
  PlayerPrefUtil::SetLevelStars("Level16", 3);
  PlayerPrefUtil::SetLevelBonusStarA("Level01");
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), 45);
}

TEST_F(PlayerPrefUtilTest, FlagsReadTrueOnlyForExactlyOne) {
  // These values are non-zero but not 1, so a getter that merely tested for non-zero would read
  // them as true.
  Prefs::SetInt("Level04Revealed", 2);
  Prefs::SetInt("Level04BonusStarB", 5);
  Prefs::SetInt("HintsX", -1);
  EXPECT_FALSE(PlayerPrefUtil::GetLevelRevealed("Level04"));
  EXPECT_FALSE(PlayerPrefUtil::GetLevelBonusStarB("Level04"));
  EXPECT_FALSE(PlayerPrefUtil::GetHintSeen("X"));
}

TEST_F(PlayerPrefUtilTest, LanguageOtherThanMaoriReadsAsEnglish) {
  // The match is exact: an empty text, a lower-case "maori" and an unknown language all give
  // English.
  for (const char* text : {"", "English", "maori", "Français"}) {
    Prefs::SetString("LanguageSelected", text);
    EXPECT_EQ(PlayerPrefUtil::GetLanguage(), Language::English) << text;
  }
  Prefs::SetString("LanguageSelected", "Maori");
  EXPECT_EQ(PlayerPrefUtil::GetLanguage(), Language::Maori);
  PlayerPrefUtil::SetLanguage(static_cast<Language>(7));  // no such language: nothing stored
  EXPECT_EQ(Prefs::GetString("LanguageSelected"), "Maori");
}

TEST_F(PlayerPrefUtilTest, ItemsAndPounamuCountWithoutFloor) {
  EXPECT_EQ(PlayerPrefUtil::AddItem("Wahine"), 1);
  EXPECT_EQ(PlayerPrefUtil::AddItem("Wahine"), 2);
  EXPECT_EQ(PlayerPrefUtil::UseItem("Wahine"), 1);
  // This item was never added, so using it goes from 0 to -1; the caller has to check that there
  // is one to use.
  EXPECT_EQ(PlayerPrefUtil::UseItem("Assassin"), -1);
  PlayerPrefUtil::AddPounamu(350);
  // Spending more than is held is not refused: 350 minus 400 leaves -50.
  PlayerPrefUtil::RemovePounamu(400);
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), -50);
}

TEST_F(PlayerPrefUtilTest, CountsFromADamagedSaveStopAtTheEndsOfTheRange) {
  constexpr int kTop = std::numeric_limits<int>::max();
  constexpr int kBottom = std::numeric_limits<int>::min();
  Prefs::SetInt("Consumable", kTop);
  PlayerPrefUtil::AddPounamu(5);
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), kTop);
  // One above the lowest int, so taking away 10 would pass the end of the range; the result must
  // stop there and not wrap round to a large positive amount.
  Prefs::SetInt("Consumable", kBottom + 1);
  PlayerPrefUtil::RemovePounamu(10);
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), kBottom);
  // The negated amount does not fit in an int, so it cannot simply be passed on to an addition.
  // The balance is at the same lowest value, and subtracting it from itself gives 0.
  PlayerPrefUtil::RemovePounamu(kBottom);  // taking away the most negative amount adds
  EXPECT_EQ(PlayerPrefUtil::GetPounamu(), 0);
  PlayerPrefUtil::SetItemCount("Giant", kTop);
  EXPECT_EQ(PlayerPrefUtil::AddItem("Giant"), kTop);
  PlayerPrefUtil::SetItemCount("Life", kBottom);
  EXPECT_EQ(PlayerPrefUtil::UseItem("Life"), kBottom);
  // Two levels at the top are enough to overflow the sum, so the total has to be limited as well
  // as the single counts.
  Prefs::SetInt("Level01Stars", kTop);
  Prefs::SetInt("Level02Stars", kTop);
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), kTop);
}

TEST_F(PlayerPrefUtilTest, HintSwitchIsStoredInverted) {
  // Both directions are checked against the getter, and the raw 1 shows that the stored number
  // means hints are off.
  PlayerPrefUtil::SetHints(false);
  EXPECT_EQ(Prefs::GetInt("Hints"), 1);
  EXPECT_FALSE(PlayerPrefUtil::GetHintsOn());
  PlayerPrefUtil::SetHints(true);
  EXPECT_TRUE(PlayerPrefUtil::GetHintsOn());
}

TEST_F(PlayerPrefUtilTest, ProgressSurvivesReopeningTheStoreFile) {
  // The process tag and the fixture's address go into the name so that test runs side by side do
  // not share a folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vantor_spine_prefs_" + testsupport::ProcessTag() + "_" +
                               std::to_string(reinterpret_cast<uintptr_t>(this)));
  // Clears anything an earlier run left under the same name, so the file starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "prefs.db";
  ASSERT_TRUE(Prefs::OpenFile(file));
  PlayerPrefUtil::SetIsFirstGameStarted(true);
  PlayerPrefUtil::SetLevelStars("Level01", 3);
  PlayerPrefUtil::SetHeroSelected("Whiro");
  PlayerPrefUtil::SetSFXVolume(0.75f);
  PlayerPrefUtil::AddItem("Tehokioi");
  PlayerPrefUtil::SetLanguage(Language::Maori);

  // Moves to an empty memory store between the two openings. The zero stars that follow prove that
  // the old values are no longer at hand, so what is read later must come from the file.
  Prefs::UseMemoryBackend();
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level01"), 0);
  ASSERT_TRUE(Prefs::OpenFile(file));
  EXPECT_FALSE(PlayerPrefUtil::GetIsFirstGame());
  EXPECT_EQ(PlayerPrefUtil::GetLevelStars("Level01"), 3);
  // The total is worked out from the reloaded level stars, with only Level01 contributing.
  EXPECT_EQ(PlayerPrefUtil::GetTotalLevelStars(), 3);
  EXPECT_EQ(PlayerPrefUtil::GetHeroSelected(), "Whiro");
  EXPECT_EQ(PlayerPrefUtil::GetSFXVolume(), 0.75f);
  EXPECT_EQ(PlayerPrefUtil::GetItemCount("Tehokioi"), 1);
  EXPECT_EQ(PlayerPrefUtil::GetLanguage(), Language::Maori);
  // The store lets go of the file before its folder is deleted.
  Prefs::UseMemoryBackend();
  std::filesystem::remove_all(dir);
}

TEST(LevelInfoTest, LevelNameByIndex) {
  // The name is the index plus one, padded to two digits: 8 gives "Level09" and 9 gives "Level10"
  // without a zero. An index of -1 is not rejected and gives "Level00", which is not a level key.
  const std::pair<int, const char*> cases[] = {
      {0, "Level01"}, {8, "Level09"}, {9, "Level10"}, {14, "Level15"}, {-1, "Level00"}};
  for (const auto& [index, name] : cases) EXPECT_EQ(LevelInfo::GetLevelNameByIndex(index), name) << index;
  // The built names must match the key table entry by entry, since stars and reveals are stored
  // under those keys.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(LevelInfo::GetLevelNameByIndex(i), PlayerPrefKeys::LevelKeys[i]);
}

}  // namespace
