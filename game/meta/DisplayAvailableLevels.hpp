#pragma once
// The level-select map: one button per level, in level order (index 0 is Level01). A level's button is shown once
// the level before it has a star; the first time, it plays the reveal animation "Anim_LevelNew" and the reveal is
// stored at once. Buttons of levels whose scene is not authored yet stay hidden.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}

class DisplayAvailableLevels : public engine::Component {
  ENGINE_COMPONENT(DisplayAvailableLevels)
  static constexpr std::string_view kRevealAnimation = "Anim_LevelNew";
  /// Seconds before a reveal starts.
  static constexpr float kRevealDelay = 0.5f;

  /// The map made last.
  static inline engine::Ref<DisplayAvailableLevels> Instance;

  /// The level buttons' objects, each with an Animator holding "Anim_LevelNew".
  std::vector<engine::Ref<engine::GameObject>> _buttons;

  void HideAllButtons();
  /// Shows every button that is available.
  void ShowAvailableButtons();
  /// Shows the button of level `index` (revealing it the first time), or leaves it hidden.
  void ShowLevelButton(int index);
  engine::Routine PlayRevealAnimation(engine::Ref<engine::GameObject> buttonToReveal, std::string levelName);

  /// Registers as Instance and hides every button.
  void Awake() override;
  /// Waits a frame, then shows the available buttons.
  void Start() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

 private:
  engine::Routine ShowAfterAFrame();
};
