#pragma once
// The end-of-level screen over the blurred level: the victory or the defeat panel, one huia icon per star earned,
// and the next, restart and map buttons. After a defeat the next button shows only when the UI root always shows
// it. Off until the UI root shows it a moment after the game ends.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class LoadScene;

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Vantor {

class UIGameOver : public engine::Component {
  ENGINE_COMPONENT(UIGameOver)
  engine::Ref<engine::GameObject> thisObj;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> _VictoryObject;
  engine::Ref<engine::GameObject> _LossObject;
  /// The layout writes the title; the screen never does.
  engine::Ref<engine::Text> lbTitle;
  engine::Ref<engine::GameObject> buttonNext;
  /// The star icons in order; off in the layout, one is switched on per star.
  std::vector<engine::Ref<engine::GameObject>> _huia;

  /// The level's game-over screen; none while the level has none.
  static inline engine::Ref<UIGameOver> instance;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  static void Show(bool won);
  static void Hide();
  /// Lights the first `stars` huia icons (as many as there are at most). A lost level earns none.
  static void ShowVictory(int stars);
  /// Whether the screen is on.
  static bool IsShown();

  static void OnNextButton();
  static void OnRestartButton();
  static void OnMenuButton();

 private:
  static LoadScene* Loader();
};

}  // namespace Vantor
