#pragma once
// The language switch of the menus: its buttons call "ChangeLanguage.SetLanguage" (argument "English" or "Maori")
// and "ChangeLanguage.ToggleLanguage".
#include <string_view>

#include "engine/core/Component.hpp"

class ChangeLanguage : public engine::Component {
  ENGINE_COMPONENT(ChangeLanguage)
  /// "English" or "Maori"; any other text is ignored.
  static void SetLanguage(std::string_view newLanguage);
  /// English becomes Maori and Maori English.
  static void ToggleLanguage();

  void OnEnable() override;
  void OnDisable() override;
};
