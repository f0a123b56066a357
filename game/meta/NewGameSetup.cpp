/*
 * Fills the player's store once, then leaves it alone. Awake returns early unless the store still
 * counts as a first game, and the setup steps write through PlayerPrefUtil, so the component keeps
 * no progress itself. Separately, Update opens the levels on a key press, whether or not the setup
 * ran.
 */
#include "game/meta/NewGameSetup.hpp"

#include "engine/core/Fields.hpp"
#include "engine/input/Input.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/LevelInfo.hpp"
#include "game/meta/PlayerPrefKeys.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void NewGameSetup::Awake() {
  // Erased before the check below, so that the check reads the emptied store.
  if (_cleanTest) engine::PlayerPrefs::DeleteAll();
  if (!PlayerPrefUtil::GetIsFirstGame()) return;

  // With _unlockLevels 3 and _revealLevels 1, Level01 to Level03 get a star and only Level01 is
  // revealed. A _revealLevels above _unlockLevels adds no levels.
  for (int index = 0; index < _unlockLevels; ++index) {
    std::string key = LevelInfo::GetLevelNameByIndex(index);
    PlayerPrefUtil::SetLevelStars(key, 1);
    PlayerPrefUtil::SetLevelRevealed(key, index < _revealLevels);
  }
  SetVolume();
  GiveMoney();
  AddItems();
  // Last, so that a run cut short before this point sets the new game up again.
  PlayerPrefUtil::SetIsFirstGameStarted(true);
}

void NewGameSetup::Update() {
  if (engine::Input::GetKeyDown(engine::Key::P)) UnlockLevels();
}

void NewGameSetup::Reflect(engine::Fields& f) {
  f("_cleanTest", _cleanTest)("_unlockLevels", _unlockLevels)("_revealLevels", _revealLevels)(
      "_startingPounamu", _startingPounamu)("_backpackLife", _backpackLife)("_backpackKura", _backpackKura)(
      "_backpackWahine", _backpackWahine)("_backpackAssassin", _backpackAssassin)(
      "_backpackTehoikia", _backpackTehoikia)("_backpackGiant", _backpackGiant);
}

void NewGameSetup::SetVolume() {
  PlayerPrefUtil::SetMusicVolume(1.0f);
  PlayerPrefUtil::SetSFXVolume(0.75f);
}

void NewGameSetup::GiveMoney() { PlayerPrefUtil::AddPounamu(_startingPounamu); }

void NewGameSetup::UnlockLevels() {
  // Indexes 0 to 14 give Level01 to Level15, the same names as in LevelKeys, whose size sets the
  // range.
  for (int index = 0; index < static_cast<int>(PlayerPrefKeys::LevelKeys.size()); ++index) {
    std::string key = LevelInfo::GetLevelNameByIndex(index);
    PlayerPrefUtil::SetLevelStars(key, 1);  // a level with more stars keeps them
    PlayerPrefUtil::SetLevelRevealed(key, true);
  }
}

void NewGameSetup::AddItems() {
  // The item IDs do not follow the field names: _backpackKura adds "Coin".
  AddItem(_backpackLife, "Life");
  AddItem(_backpackKura, "Coin");
  AddItem(_backpackWahine, "Wahine");
  AddItem(_backpackAssassin, "Assassin");
  AddItem(_backpackTehoikia, "Tehokioi");
  AddItem(_backpackGiant, "Giant");
}

void NewGameSetup::AddItem(int count, std::string_view itemID) {
  for (int i = 0; i < count; ++i) PlayerPrefUtil::AddItem(itemID);
}
