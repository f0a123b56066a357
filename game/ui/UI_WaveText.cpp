/*
 * Shows a banner for each new wave the hub announces while the component is enabled. OnNewWave
 * compares the wave ID with the level's boss and final wave, and ShowWave picks the panel, writes
 * the text in both languages and, with a positive displayDuration, starts a timed hide. The
 * children are looked up once in Awake, and the helpers skip any that were not found.
 */
#include "game/ui/UI_WaveText.hpp"

#include <fmt/format.h>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Vantor.hpp"
#include "game/fx/FindHelper.hpp"
#include "game/meta/MultiLanguageText.hpp"

namespace Vantor {

namespace {
engine::GameObject* Child(const engine::Transform& root, std::string_view name) {
  engine::Transform* found = FindHelper::FindNestedChild(root, name);
  return found ? found->gameObject() : nullptr;
}

engine::Text* ChildText(const engine::Transform& root, std::string_view name) {
  engine::GameObject* found = Child(root, name);
  return found ? found->GetComponent<engine::Text>() : nullptr;
}

// Puts both languages on the text's MultiLanguageText when it has one, so that a language change while the banner
// shows follows at once; else writes the current language.
void SetBothLanguages(engine::Text* text, const std::string& english, const std::string& maori) {
  if (!text) return;
  if (auto* bilingual = text->GetComponent<MultiLanguageText>()) {
    bilingual->SetText(english, maori);
    return;
  }
  text->SetText(Languages::SelectedLanguage() == Languages::Language::Maori ? maori : english);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void UI_WaveText::Awake() {
  _waveDisplay = Child(transform(), "WaveText");
  _normalDisplay = Child(transform(), "Panel_Normal");
  _normalText = ChildText(transform(), "Text_WaveNumber");
  _bossDisplay = Child(transform(), "Panel_Boss");
  _bossText = ChildText(transform(), "Text_WaveBoss");
}

// The returned id is kept because OnDisable needs it to end exactly this subscription.
void UI_WaveText::OnEnable() { subscription_ = Vantor::onNewWaveE.Subscribe(this, &UI_WaveText::OnNewWave); }

void UI_WaveText::OnDisable() { Vantor::onNewWaveE.Unsubscribe(subscription_); }

void UI_WaveText::OnNewWave(int waveID) { ShowWave(waveID, waveID == _finalWave, waveID == _bossWave); }

std::string UI_WaveText::BannerText(int waveID, bool finalWave, bool bossWave, Languages::Language language) {
  const bool maori = language == Languages::Language::Maori;
  // The boss test comes first, so a wave that is both boss and final reads "Boss !". An ordinary
  // wave prints its ID unchanged: ID 3 gives "Wave 3".
  if (bossWave) return maori ? "Kuku Raho" : "Boss !";
  if (finalWave) return maori ? "Ope tautopenga" : "Final Wave";
  return fmt::format("{}{}", maori ? "Ope taua " : "Wave ", waveID);
}

void UI_WaveText::ShowWave(int waveID, bool finalWave, bool bossWave) {
  using Language = Languages::Language;
  // Both panels go off first, so that a boss banner does not leave its panel showing beside the
  // next normal one.
  SetActive(_normalDisplay, false);
  SetActive(_bossDisplay, false);
  SetActive(_waveDisplay, true);
  // Numbers this banner before its hide routine starts, and the routine carries the number along.
  // If banner 4 opens while the routine of banner 3 still waits, that routine finds 4 here and
  // leaves the display on.
  ++shownWave_;
  if (displayDuration > 0) StartCoroutine(HideAfter(displayDuration, shownWave_));
  // Both texts are built whatever the current language, because a MultiLanguageText takes the
  // pair.
  const std::string english = BannerText(waveID, finalWave, bossWave, Language::English);
  const std::string maori = BannerText(waveID, finalWave, bossWave, Language::Maori);
  if (bossWave) {
    SetActive(_bossDisplay, true);
    SetBothLanguages(_bossText.get(), english, maori);
    return;
  }
  SetActive(_normalDisplay, true);
  SetBothLanguages(_normalText.get(), english, maori);
}

engine::Routine UI_WaveText::HideAfter(float seconds, int shownWave) {
  // Waits in game time, so the banner's remaining time stands still while game time does.
  co_await engine::WaitForSeconds{seconds};
  // A later wave's banner keeps its own full time.
  if (shownWave == shownWave_) SetActive(_waveDisplay, false);
}

void UI_WaveText::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_bossWave", _bossWave)("_finalWave", _finalWave)("displayDuration", displayDuration);
}

}  // namespace Vantor
