#pragma once
// Opens and closes the panels of a menu screen: buttons below it call "MenuPanels.Show", "MenuPanels.Hide" or
// "MenuPanels.Toggle" with the panel object's name as argument. Showing one panel of `exclusive` hides the others.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

class MenuPanels : public engine::Component {
  ENGINE_COMPONENT(MenuPanels)
  /// Names of panels of which at most one is open at a time.
  std::vector<std::string> exclusive;

  void Show(std::string_view panel);
  void Hide(std::string_view panel);
  void Toggle(std::string_view panel);

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;
};
