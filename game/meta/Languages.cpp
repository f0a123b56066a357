/*
 * Keeps one current language in two places, the manager's field and the player prefs. Awake fills
 * the field from the prefs, SetLanguage writes both, and SelectedLanguage asks the field first.
 * Without a manager the prefs alone carry the value.
 */
#include "game/meta/Languages.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

namespace {

// A stored language the game does not know reads as English; the player's file says so once a run.
void WarnOfUnknownStoredLanguage() {
  static bool warned = false;
  const std::string stored = engine::PlayerPrefs::GetString("LanguageSelected");
  if (warned || stored.empty() || stored == "English" || stored == "Maori") return;
  warned = true;
  engine::Log::Warning("Languages: the stored language \"{}\" is not known; English is used", stored);
}

}  // namespace

Languages::Language Languages::SelectedLanguage() {
  if (const Languages* manager = Instance.get()) return manager->selected_;
  return PlayerPrefUtil::GetLanguage();
}

void Languages::SetLanguage(Language newLanguage) {
  if (Languages* manager = Instance.get()) manager->selected_ = newLanguage;
  PlayerPrefUtil::SetLanguage(newLanguage);
  // Raised last, so that a listener asking SelectedLanguage already gets the new value.
  UpdateLanguage.Raise(newLanguage);
}

void Languages::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->SetDontDestroyOnLoad(true);
  WarnOfUnknownStoredLanguage();
  selected_ = PlayerPrefUtil::GetLanguage();
}

void Languages::OnDestroy() {
  // A duplicate removed by Awake ends here too and must not clear the Instance of the first
  // manager.
  if (Instance.get() == this) Instance.reset();
}
