#pragma once
// Every read and write of the game's saved progress, on the engine's persistent store. No state: each operation
// reads or writes the store at once. The perk manager keeps its own two keys (kPerkCountKey, kPerkIdKeyPrefix).
//
// Stored keys (absent keys read 0, 0.0 or ""):
//   "FirstGame" int (1 once the first-run setup finished)     "Consumable" int (Pounamu)
//   "SelectedHero" text (hero ID)                              <level> "Stars" int (best, 0..3)
//   <level> "Revealed" int (1 revealed)                        <level> "BonusStarA" / "BonusStarB" int (1 achieved)
//   "LanguageSelected" text ("English"/"Maori")                "Hints" int (inverted: 0 on, 1 off)
//   "Hints" <hint key> int (1 seen)                            "Music", "SFX" float (volume 0..1)
//   <item ID> "ItemCount" int                                  "Vantor_UnlockedPerkCount" int
//   "Vantor_UnlockedPerk_ID_" <n> int (absent: -1)
#include <array>
#include <string>
#include <string_view>

#include "game/meta/Languages.hpp"

class PlayerPrefUtil {
 public:
  PlayerPrefUtil() = delete;

  /// The backpack items and the heroes, by ID.
  static constexpr std::array<std::string_view, 6> ItemIDs = {"Life", "Coin", "Wahine", "Assassin", "Tehokioi", "Giant"};
  static constexpr std::array<std::string_view, 6> HeroIDs = {"Tane", "Mahuika", "Tawhirimatea", "Hine", "Whiro",
                                                               "Ruaumoko"};
  static constexpr std::string_view kPerkCountKey = "Vantor_UnlockedPerkCount";
  static constexpr std::string_view kPerkIdKeyPrefix = "Vantor_UnlockedPerk_ID_";

  /// True until the first-run setup has finished ("FirstGame" reads 0).
  static bool GetIsFirstGame();
  static void SetIsFirstGameStarted(bool isStarted);

  /// The chosen hero's ID; "Tane" when none was chosen.
  static std::string GetHeroSelected();
  static void SetHeroSelected(std::string_view heroKey);

  /// The Pounamu balance. RemovePounamu has no floor: callers check the balance first.
  static int GetPounamu();
  static void AddPounamu(int pounamuToAdd);
  static void RemovePounamu(int pounamuToRemove);

  /// Sum of the stars of the fifteen levels (bonus stars not counted), 0..45.
  static int GetTotalLevelStars();
  static int GetLevelStars(std::string_view levelKey);
  /// Stores the stars only when more than stored: a level's stars never go down.
  static void SetLevelStars(std::string_view levelKey, int starsEarned);
  static bool GetLevelBonusStarA(std::string_view levelKey);
  static bool GetLevelBonusStarB(std::string_view levelKey);
  static void SetLevelBonusStarA(std::string_view levelKey);
  static void SetLevelBonusStarB(std::string_view levelKey);
  static bool GetLevelRevealed(std::string_view levelKey);
  static void SetLevelRevealed(std::string_view levelKey, bool status);

  /// "Maori" reads as Maori, anything else (also nothing) as English.
  static Languages::Language GetLanguage();
  /// Stores "English" or "Maori"; any other value stores nothing.
  static void SetLanguage(Languages::Language lang);

  /// Hints are on unless switched off (stored inverted).
  static void SetHints(bool isOn);
  static bool GetHintsOn();
  static void SetHintSeen(std::string_view hintKey, bool hintSeen);
  static bool GetHintSeen(std::string_view hintKey);

  /// Volumes 0..1; 0.0 until written.
  static void SetMusicVolume(float volume);
  static void SetSFXVolume(float volume);
  static float GetMusicVolume();
  static float GetSFXVolume();

  /// Backpack counts. UseItem has no floor: callers check the count first.
  static int GetItemCount(std::string_view itemID);
  static void SetItemCount(std::string_view itemID, int itemCount);
  /// Adds one; answers the new count.
  static int AddItem(std::string_view itemID);
  /// Takes one; answers the new count.
  static int UseItem(std::string_view itemID);
  /// Buys one item for `price` Pounamu when the balance covers it: the item and the Pounamu change in one store
  /// transaction, so a kill at any moment leaves both changed or neither. Answers whether it was bought.
  static bool BuyItem(std::string_view itemID, int price);
};
