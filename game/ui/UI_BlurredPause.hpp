#pragma once
// Freezing the game behind a blurred picture of it, and undoing both. The blur on the main camera (and an optional
// second one of the interface's own) fades between sharp (size 0) and blurred (size 2) over a quarter of a second
// of real time. Without a blur effect only the time scale changes.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class BlurEffect;
}

namespace Vantor {

class UI_BlurredPause : public engine::Component {
  ENGINE_COMPONENT(UI_BlurredPause)
  /// A second blur faded with the camera's; none when the layout has none.
  engine::Ref<engine::BlurEffect> uiBlurEffect;

  static inline engine::Ref<UI_BlurredPause> Instance;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Time scale 0 and the blur fades in.
  static void Pause();
  /// The blur fades in; the time scale stays.
  static void BlurOnly();
  /// The blur fades out; the time scale is the fast-forward speed when fast-forward is on, else 1.
  static void UnPause();
  /// The time scale a resumed game runs at.
  static float ResumedTimeScale();

  /// The camera's blur from 0 to 2, and back.
  static void TurnBlurOn();
  static void TurnBlurOff();
  /// Fades `blurEff` from `startValue` to `targetValue`; switched off when it ends sharp. Nothing without an effect.
  static void FadeBlur(engine::BlurEffect* blurEff, float startValue, float targetValue);

 private:
  static engine::BlurEffect* CameraBlur();
  static engine::Routine FadeBlurRoutine(engine::Ref<engine::BlurEffect> blurEff, float startValue, float targetValue);
};

}  // namespace Vantor
