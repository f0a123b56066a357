/*
 * Connects the pause screen's buttons to the game: the handlers keep no state and pass straight on
 * to UIMainControl or GameControl, while the component itself only looks after its fade.
 */
#include "game/ui/UIPauseMenu.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/core/GameControl.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UI_CanvasFade.hpp"

namespace Vantor {

void UIPauseMenu::Awake() {
  // The handlers are static, so the lambdas capture nothing; the component is passed along with
  // each registration.
  engine::UIActions::Register("UIPauseMenu.OnResumeButton", *this, [](const engine::UIActionCall&) { OnResumeButton(); });
  engine::UIActions::Register("UIPauseMenu.OnRestartButton", *this,
                              [](const engine::UIActionCall&) { OnRestartButton(); });
  engine::UIActions::Register("UIPauseMenu.OnMenuButton", *this, [](const engine::UIActionCall&) { OnMenuButton(); });
  instance = this;
  canvasGroup = UI_CanvasFade::GroupOf(*gameObject());
}

void UIPauseMenu::OnEnable() {
  // Shown by the UI root: it fades in each time, in real time since the game stands still.
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = 0;
  UI_CanvasFade::FadeIn(canvasGroup.get(), 0.25f);
}

void UIPauseMenu::OnDestroy() {
  // Cleared only while it still points here, so a newer menu that has taken over instance keeps
  // it.
  if (instance.get() == this) instance.reset();
}

void UIPauseMenu::OnResumeButton() { UIMainControl::ResumeGame(); }
void UIPauseMenu::OnRestartButton() { GameControl::RestartScene(); }
void UIPauseMenu::OnMenuButton() { GameControl::LoadMainMenu(); }

}  // namespace Vantor
