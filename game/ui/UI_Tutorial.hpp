#pragma once
// One tutorial card: it opens when its wave starts (on the map: when its level first shows) and offers "Skip" and
// "Next", or "Close" on the last card of its wave, in the player's language.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class MultiLanguageText;

namespace engine {
class CanvasGroup;
}

namespace Vantor {

class UI_Tutorial : public engine::Component {
  ENGINE_COMPONENT(UI_Tutorial)
  /// In a level the 1-based wave whose start opens it; on the map the 1-based level whose showing opens it (16: after
  /// the fifteenth level).
  int WaveNumber = 1;
  /// Place among the cards of the same wave or level.
  int Order = 0;
  /// Set as it opens: no further card of its wave follows.
  bool lastInSeries = true;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<MultiLanguageText> _skipText;
  engine::Ref<MultiLanguageText> _nextText;

  void Awake() override;
  void Reflect(engine::Fields& f) override;

  void Show();
  /// Bound to the buttons: skip passes true, next or close false.
  void Hide(bool skip);
  /// Whether the next button reads "Next" (another card of this wave follows) rather than "Close".
  bool OffersNext() const { return !lastInSeries; }

 private:
  engine::Routine HideRoutine(bool skip);
};

}  // namespace Vantor
