/*
 * Runs the end-of-level screen through static functions that find the one live screen in the
 * shared instance and do nothing when there is none. Awake prepares the screen and switches it
 * off; Show picks the panel and starts the fade, while ShowVictory lights the stars separately.
 * Restart and menu go through a LoadScene component when the screen has one and otherwise straight
 * to GameControl.
 */
#include "game/ui/UIGameOver.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/core/GameControl.hpp"
#include "game/meta/LoadScene.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UI_CanvasFade.hpp"

namespace Vantor {

void UIGameOver::Awake() {
  engine::UIActions::Register("UIGameOver.OnNextButton", *this, [](const engine::UIActionCall&) { OnNextButton(); });
  engine::UIActions::Register("UIGameOver.OnRestartButton", *this, [](const engine::UIActionCall&) { OnRestartButton(); });
  engine::UIActions::Register("UIGameOver.OnMenuButton", *this, [](const engine::UIActionCall&) { OnMenuButton(); });
  // Set before the object is switched off, because Show reaches the inactive screen through it.
  instance = this;
  thisObj = gameObject();
  canvasGroup = UI_CanvasFade::GroupOf(*gameObject());
  // Starts transparent, so the first fade in begins from nothing.
  canvasGroup->alpha = 0;
  gameObject()->SetActive(false);
}

void UIGameOver::OnDestroy() {
  // Clears the reference only if it is still this screen, so one that has since taken over stays
  // registered.
  if (instance.get() == this) instance.reset();
}

void UIGameOver::Reflect(engine::Fields& f) {
  f("_VictoryObject", _VictoryObject)("_LossObject", _LossObject)("lbTitle", lbTitle)("buttonNext", buttonNext);
  f("_huia", _huia);
}

void UIGameOver::Show(bool won) {
  UIGameOver* screen = instance.get();
  if (!screen) return;
  if (won) {
    if (engine::GameObject* panel = screen->_VictoryObject.get()) panel->SetActive(true);
  } else {
    if (engine::GameObject* panel = screen->_LossObject.get()) panel->SetActive(true);
    // Only the defeat branch touches the next button; after a victory it stays as the layout has
    // it.
    if (engine::GameObject* next = screen->buttonNext.get(); next && !UIMainControl::AlwaysShowNextButton())
      next->SetActive(false);
  }
  UI_CanvasFade::FadeIn(screen->canvasGroup.get(), 0.25f, screen->thisObj.get());
}

void UIGameOver::Hide() {
  if (UIGameOver* screen = instance.get())
    UI_CanvasFade::FadeOut(screen->canvasGroup.get(), 0.25f, screen->thisObj.get());
}

void UIGameOver::ShowVictory(int stars) {
  UIGameOver* screen = instance.get();
  if (!screen) return;
  // With 3 icons, 5 stars light 3 and -1 lights none, so the index below stays in range.
  const int lit = std::clamp(stars, 0, static_cast<int>(screen->_huia.size()));
  for (int i = 0; i < lit; ++i)
    if (engine::GameObject* icon = screen->_huia[i].get()) icon->SetActive(true);
}

bool UIGameOver::IsShown() {
  const UIGameOver* screen = instance.get();
  // Reads the object's own active flag, not the group's alpha.
  return screen && screen->gameObject()->activeSelf();
}

void UIGameOver::OnNextButton() { GameControl::LoadNextScene(); }
// With a scene loader on the screen the level closes through its cover and the scene between levels.
LoadScene* UIGameOver::Loader() {
  // The loader is looked for on the screen's own object.
  UIGameOver* screen = instance.get();
  return screen ? screen->GetComponent<LoadScene>() : nullptr;
}

void UIGameOver::OnRestartButton() {
  if (LoadScene* loader = Loader())
    loader->RestartLevel();
  else
    GameControl::RestartScene();
}

void UIGameOver::OnMenuButton() {
  const GameControl* control = GameControl::instance.get();
  // The menu's scene comes from the control, so the loader is used only when both exist.
  if (LoadScene* loader = Loader(); loader && control)
    loader->LoadLevel(control->mainMenu);
  else
    GameControl::LoadMainMenu();
}

}  // namespace Vantor
