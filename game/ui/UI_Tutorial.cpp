/*
 * Opens and closes one tutorial card by fading its canvas group and moving it between its local
 * origin and a far-off position. Awake parks it invisible and registers the two button actions,
 * and Show brings it in. Hide starts the fade and a routine that reports to UI_TutorialDisplay
 * once the fade time is over, which lets the display move on.
 */
#include "game/ui/UI_Tutorial.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/FixedTexts.hpp"
#include "game/meta/MultiLanguageText.hpp"
#include "game/ui/UI_CanvasFade.hpp"
#include "game/ui/UI_TutorialDisplay.hpp"

namespace Vantor {

namespace {
void SetBilingual(MultiLanguageText* text, const BilingualText& words) {
  if (text) text->SetText(std::string(words.english), std::string(words.maori));
}
}  // namespace

void UI_Tutorial::Awake() {
  canvasGroup = UI_CanvasFade::GroupOf(*gameObject());
  canvasGroup->alpha = 0;
  transform().SetLocalPosition({0, 8888, 0});
  SetBilingual(_skipText.get(), FixedTexts::Skip);
  SetBilingual(_nextText.get(), FixedTexts::Next);
  engine::UIActions::Register("UI_Tutorial.Skip", *this, [this](const engine::UIActionCall&) { Hide(true); });
  engine::UIActions::Register("UI_Tutorial.Next", *this, [this](const engine::UIActionCall&) { Hide(false); });
}

void UI_Tutorial::Reflect(engine::Fields& f) {
  f("WaveNumber", WaveNumber)("Order", Order)("_skipText", _skipText)("_nextText", _nextText);
}

void UI_Tutorial::Show() {
  const UI_TutorialDisplay* display = UI_TutorialDisplay::Instance.get();
  // The display's index still stands on this card here, so the answer is the following card's
  // wave. If this card and the next are both for wave 3, the button reads Next; a next wave of 4,
  // or -1 for no card, makes it Close.
  const int next = display ? display->GetNextTutorialWave() : -1;
  lastInSeries = next != WaveNumber;
  SetBilingual(_nextText.get(), lastInSeries ? FixedTexts::Close : FixedTexts::Next);
  transform().SetLocalPosition({0, 0, 0});
  UI_CanvasFade::FadeIn(canvasGroup.get(), 0.25f);
}

void UI_Tutorial::Hide(bool skip) {
  UI_CanvasFade::FadeOut(canvasGroup.get(), 0.25f);
  StartCoroutine(HideRoutine(skip));
}

engine::Routine UI_Tutorial::HideRoutine(bool skip) {
  // Waits as long as the fade-out lasts, in real time so that stopped game time cannot hold it up.
  // Moving the card sooner would cut the fade short.
  co_await engine::WaitForSecondsRealtime{0.25f};
  transform().SetLocalPosition({-5000, -5000, 0});
  if (UI_TutorialDisplay* display = UI_TutorialDisplay::Instance.get()) display->CloseCurrent(lastInSeries, skip);
}

}  // namespace Vantor
