#pragma once
// The pause screen over the blurred level: resume, restart the level, or go back to the map. The UI root shows it
// when it pauses and hides it when it resumes; it fades in as it is shown.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class CanvasGroup;
}

namespace Vantor {

class UIPauseMenu : public engine::Component {
  ENGINE_COMPONENT(UIPauseMenu)
  engine::Ref<engine::CanvasGroup> canvasGroup;

  static inline engine::Ref<UIPauseMenu> instance;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields&) override {}

  static void OnResumeButton();
  static void OnRestartButton();
  /// Options are not settled yet: the button does nothing.
  static void OnOptionButton() {}
  static void OnMenuButton();
};

}  // namespace Vantor
