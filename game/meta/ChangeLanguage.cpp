/*
 * Connects two named UI actions to the Languages setting. Enabling the component registers the
 * actions with itself as owner, and disabling it removes them by that owner. The handlers call
 * static methods, so they use no state of the component.
 */
#include "game/meta/ChangeLanguage.hpp"

#include "engine/ui/UIActions.hpp"
#include "game/meta/Languages.hpp"

void ChangeLanguage::SetLanguage(std::string_view newLanguage) {
  // The match is exact, including case: "english" changes nothing.
  if (newLanguage == "English") Languages::SetLanguage(Languages::Language::English);
  if (newLanguage == "Maori") Languages::SetLanguage(Languages::Language::Maori);
}

void ChangeLanguage::ToggleLanguage() {
  // Only English is tested for, so any other selected value switches to English.
  const bool english = Languages::SelectedLanguage() == Languages::Language::English;
  Languages::SetLanguage(english ? Languages::Language::Maori : Languages::Language::English);
}

void ChangeLanguage::OnEnable() {
  engine::UIActions::Register("ChangeLanguage.SetLanguage", *this,
                              [](const engine::UIActionCall& call) { SetLanguage(call.argument); });
  engine::UIActions::Register("ChangeLanguage.ToggleLanguage", *this,
                              [](const engine::UIActionCall&) { ToggleLanguage(); });
}

void ChangeLanguage::OnDisable() { engine::UIActions::Unregister(*this); }
