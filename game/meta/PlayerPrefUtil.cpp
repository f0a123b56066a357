/*
 * Maps progress, settings and backpack counts onto flat store keys, joining two strings for the
 * keys that belong to a level, an item or a hint. An absent key reads as zero or empty text, and
 * the getters are built so that this suits a fresh save: first game, hero Tane, English, hints on.
 * Changes to a count read the stored value, compute in long long and clamp to int before writing.
 * BuyItem changes two keys, so it hands both to the store in one call.
 */
#include "game/meta/PlayerPrefUtil.hpp"

#include <algorithm>
#include <climits>

#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/PlayerPrefKeys.hpp"

namespace Prefs = engine::PlayerPrefs;

namespace {
// Joins the parts with no separator: an item "Life" with "ItemCount" gives "LifeItemCount". Saved
// data is found by these exact strings, so changing a suffix orphans the values already stored.
std::string Key(std::string_view id, std::string_view suffix) {
  std::string key(id);
  key += suffix;
  return key;
}

// Counts read from the store may hold anything (an edited or damaged save): stop at the ends of the range
// instead of overflowing.
int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
}  // namespace

bool PlayerPrefUtil::GetIsFirstGame() { return Prefs::GetInt("FirstGame") == 0; }
void PlayerPrefUtil::SetIsFirstGameStarted(bool isStarted) { Prefs::SetInt("FirstGame", isStarted ? 1 : 0); }

std::string PlayerPrefUtil::GetHeroSelected() {
  std::string hero = Prefs::GetString("SelectedHero");
  // Only empty text falls back to the default; an unknown ID is returned as stored, and
  // UI_HeroStore::ChosenHero filters it.
  return hero.empty() ? "Tane" : hero;
}
void PlayerPrefUtil::SetHeroSelected(std::string_view heroKey) { Prefs::SetString("SelectedHero", heroKey); }

int PlayerPrefUtil::GetPounamu() { return Prefs::GetInt("Consumable"); }
void PlayerPrefUtil::AddPounamu(int pounamuToAdd) {
  // One operand is widened before the addition, because an int sum would overflow before Saturated
  // could clamp it: 2147483647 plus 1 stays 2147483647.
  Prefs::SetInt("Consumable", Saturated(static_cast<long long>(GetPounamu()) + pounamuToAdd));
}
void PlayerPrefUtil::RemovePounamu(int pounamuToRemove) {
  Prefs::SetInt("Consumable", Saturated(static_cast<long long>(GetPounamu()) - pounamuToRemove));
}

int PlayerPrefUtil::GetTotalLevelStars() {
  long long total = 0;
  for (std::string_view level : PlayerPrefKeys::LevelKeys) total += GetLevelStars(level);
  return Saturated(total);
}
int PlayerPrefUtil::GetLevelStars(std::string_view levelKey) { return Prefs::GetInt(Key(levelKey, "Stars")); }
void PlayerPrefUtil::SetLevelStars(std::string_view levelKey, int starsEarned) {
  // With 2 stored, earning 1 or 2 writes nothing and earning 3 replaces it, so replaying a level
  // cannot lower its result.
  if (starsEarned > GetLevelStars(levelKey)) Prefs::SetInt(Key(levelKey, "Stars"), starsEarned);
}

bool PlayerPrefUtil::GetLevelBonusStarA(std::string_view levelKey) {
  return Prefs::GetInt(Key(levelKey, "BonusStarA")) == 1;
}
bool PlayerPrefUtil::GetLevelBonusStarB(std::string_view levelKey) {
  return Prefs::GetInt(Key(levelKey, "BonusStarB")) == 1;
}
void PlayerPrefUtil::SetLevelBonusStarA(std::string_view levelKey) { Prefs::SetInt(Key(levelKey, "BonusStarA"), 1); }
void PlayerPrefUtil::SetLevelBonusStarB(std::string_view levelKey) { Prefs::SetInt(Key(levelKey, "BonusStarB"), 1); }

bool PlayerPrefUtil::GetLevelRevealed(std::string_view levelKey) {
  return Prefs::GetInt(Key(levelKey, "Revealed")) == 1;
}
void PlayerPrefUtil::SetLevelRevealed(std::string_view levelKey, bool status) {
  Prefs::SetInt(Key(levelKey, "Revealed"), status ? 1 : 0);
}

Languages::Language PlayerPrefUtil::GetLanguage() {
  return Prefs::GetString("LanguageSelected") == "Maori" ? Languages::Language::Maori : Languages::Language::English;
}
void PlayerPrefUtil::SetLanguage(Languages::Language lang) {
  switch (lang) {
    case Languages::Language::Maori:
      Prefs::SetString("LanguageSelected", "Maori");
      break;
    case Languages::Language::English:
      Prefs::SetString("LanguageSelected", "English");
      break;
  }
}

// The switch is inverted so that an absent key, which reads 0, means hints are on.
void PlayerPrefUtil::SetHints(bool isOn) { Prefs::SetInt("Hints", isOn ? 0 : 1); }
bool PlayerPrefUtil::GetHintsOn() { return Prefs::GetInt("Hints") == 0; }
void PlayerPrefUtil::SetHintSeen(std::string_view hintKey, bool hintSeen) {
  // Here the fixed text comes first, unlike the level and item keys. The seen flag is not
  // inverted: an absent key means not yet seen.
  Prefs::SetInt(Key("Hints", hintKey), hintSeen ? 1 : 0);
}
bool PlayerPrefUtil::GetHintSeen(std::string_view hintKey) { return Prefs::GetInt(Key("Hints", hintKey)) == 1; }

void PlayerPrefUtil::SetMusicVolume(float volume) { Prefs::SetFloat("Music", volume); }
void PlayerPrefUtil::SetSFXVolume(float volume) { Prefs::SetFloat("SFX", volume); }
float PlayerPrefUtil::GetMusicVolume() { return Prefs::GetFloat("Music"); }
float PlayerPrefUtil::GetSFXVolume() { return Prefs::GetFloat("SFX"); }

int PlayerPrefUtil::GetItemCount(std::string_view itemID) { return Prefs::GetInt(Key(itemID, "ItemCount")); }
void PlayerPrefUtil::SetItemCount(std::string_view itemID, int itemCount) {
  Prefs::SetInt(Key(itemID, "ItemCount"), itemCount);
}
int PlayerPrefUtil::AddItem(std::string_view itemID) {
  int count = Saturated(static_cast<long long>(GetItemCount(itemID)) + 1);
  SetItemCount(itemID, count);
  return count;
}
int PlayerPrefUtil::UseItem(std::string_view itemID) {
  int count = Saturated(static_cast<long long>(GetItemCount(itemID)) - 1);
  SetItemCount(itemID, count);
  return count;
}

bool PlayerPrefUtil::BuyItem(std::string_view itemID, int price) {
  const int balance = GetPounamu();
  // An equal balance is enough. Past this check, a price of zero or more leaves a remainder
  // between 0 and the balance; UI_ItemStore::Buy turns negative prices away beforehand.
  if (balance < price) return false;
  const std::string countKey = Key(itemID, "ItemCount");
  const int count = Saturated(static_cast<long long>(GetItemCount(itemID)) + 1);
  // With a balance of 50, a price of 30 and 2 items held, this writes count 3 and balance 20. The
  // store's answer is passed on, so true also means the write was accepted.
  return Prefs::SetIntsTogether({{countKey, count}, {"Consumable", balance - price}});
}
