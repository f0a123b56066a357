/*
 * Picks one of two stored strings and writes it to the text element. A language change, SetText,
 * enabling and Start all end in LanguageUpdated, the one place that touches the element. The
 * language itself is not kept here but asked of Languages or received with the event.
 */
#include "game/meta/MultiLanguageText.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"

std::string MultiLanguageText::TextFor(Languages::Language language) const {
  // With the suffix " 3", "Wave" shows as "Wave 3". The placeholder for an empty Maori text goes
  // without the suffix.
  if (language == Languages::Language::Maori)
    return _maoriText.empty() ? std::string(kMissingMaori) : _maoriText + _textToAppend;
  return _englishText + _textToAppend;
}

void MultiLanguageText::SetText(std::string english, std::string maori) {
  _englishText = std::move(english);
  _maoriText = std::move(maori);
  UpdateToSelectedLanguage();
}

void MultiLanguageText::SetAppendedText(std::string textToAppendWith) { _textToAppend = std::move(textToAppendWith); }

void MultiLanguageText::UpdateToSelectedLanguage() { LanguageUpdated(Languages::SelectedLanguage()); }

void MultiLanguageText::LanguageUpdated(Languages::Language newLanguage) {
  // With no element nothing is drawn, but the stored texts stay for a later update.
  if (engine::Text* text = _textObject.get()) text->SetText(TextFor(newLanguage));
}

void MultiLanguageText::Awake() {
  if (!_textObject) _textObject = GetComponent<engine::Text>();
}

void MultiLanguageText::OnEnable() {
  subscription_ = Languages::UpdateLanguage.Subscribe(this, &MultiLanguageText::LanguageUpdated);
  // A change made while this was disabled went unheard.
  UpdateToSelectedLanguage();
}

void MultiLanguageText::OnDisable() { Languages::UpdateLanguage.Unsubscribe(subscription_); }

void MultiLanguageText::Start() { UpdateToSelectedLanguage(); }

void MultiLanguageText::Reflect(engine::Fields& f) {
  f("_englishText", _englishText)("_maoriText", _maoriText)("_textToAppend", _textToAppend)("_textObject",
                                                                                             _textObject);
}
