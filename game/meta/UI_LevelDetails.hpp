#pragma once
// The level-details panel of the map: an info display over the "Levels" table with the level's stars (huia) and
// challenge icons, and a start button ("UI_LevelDetails.StartLevel"). Level buttons call "UI_LevelDetails.SetDisplay"
// with their level key; "UI_LevelDetails.Close" hides the panel.
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/meta/UI_InfoDisplay.hpp"

class LoadScene;
namespace engine {
class GameObject;
}

class UI_LevelDetails : public UI_InfoDisplay {
  ENGINE_COMPONENT(UI_LevelDetails)
  UI_LevelDetails() { Selected = InfoType::Levels; }

  /// Star icons, normally three.
  std::vector<engine::Ref<engine::GameObject>> _huiaIcons;
  /// Challenge A, challenge B.
  std::vector<engine::Ref<engine::GameObject>> _challengeIcons;
  engine::Ref<LoadScene> _loadScene;
  /// The panel shown when a level is chosen; none to leave it as it is.
  engine::Ref<engine::GameObject> _panel;

  using UI_InfoDisplay::SetDisplay;
  /// Shows the level's entry and opens the panel.
  void SetDisplay(std::string_view displayKey) override;
  void UpdateDisplay() override;
  void StartLevel();

  void Awake() override;
  void OnEnable() override;
  void Reflect(engine::Fields& f) override;
};
