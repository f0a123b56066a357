/*
 * Stops and resumes game time and fades up to two blur effects along with it. Each public call
 * ends in FadeBlur, which switches the effect on and lets UI_CanvasFade host the routine, or jumps
 * to the end value when no active host exists. The interface's blur needs an Instance, but the
 * camera's blur and the time scale work without one.
 */
#include "game/ui/UI_BlurredPause.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/BlurEffect.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GameControl.hpp"
#include "game/ui/UI_CanvasFade.hpp"

namespace Vantor {

void UI_BlurredPause::Awake() {
  if (!Instance) Instance = this;
}

void UI_BlurredPause::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UI_BlurredPause::Reflect(engine::Fields& f) { f("uiBlurEffect", uiBlurEffect); }

void UI_BlurredPause::Pause() {
  engine::Time::SetTimeScale(0);
  BlurOnly();
}

void UI_BlurredPause::BlurOnly() {
  if (UI_BlurredPause* pause = Instance.get()) FadeBlur(pause->uiBlurEffect.get(), 0, 2);
  TurnBlurOn();
}

void UI_BlurredPause::UnPause() {
  if (UI_BlurredPause* pause = Instance.get()) FadeBlur(pause->uiBlurEffect.get(), 2, 0);
  TurnBlurOff();
  engine::Time::SetTimeScale(ResumedTimeScale());
}

float UI_BlurredPause::ResumedTimeScale() {
  // Fast-forward outlasts a pause: resuming goes back to ffSpeed, and to 1 when it is off or there
  // is no GameControl.
  const GameControl* control = GameControl::instance.get();
  return control && GameControl::IsFastForwardOn() ? control->ffSpeed : 1.0f;
}

void UI_BlurredPause::TurnBlurOn() { FadeBlur(CameraBlur(), 0, 2); }
void UI_BlurredPause::TurnBlurOff() { FadeBlur(CameraBlur(), 2, 0); }

engine::BlurEffect* UI_BlurredPause::CameraBlur() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->gameObject()->GetComponent<engine::BlurEffect>() : nullptr;
}

void UI_BlurredPause::FadeBlur(engine::BlurEffect* blurEff, float startValue, float targetValue) {
  if (!blurEff) return;
  // An effect that ended sharp was switched off, so it must be enabled before it can fade in
  // again.
  blurEff->SetEnabled(true);
  // The interface's fade helper hosts the routine: it lives as long as the level's interface.
  UI_CanvasFade* host = UI_CanvasFade::Instance.get();
  if (!host || !host->gameObject()->activeInHierarchy()) {
    blurEff->blurSize = targetValue;
    if (targetValue == 0) blurEff->SetEnabled(false);
    return;
  }
  host->StartCoroutine(FadeBlurRoutine(blurEff, startValue, targetValue));
}

// The effect is held by Ref and looked up again after every wait, since it may be destroyed during
// the fade.
engine::Routine UI_BlurredPause::FadeBlurRoutine(engine::Ref<engine::BlurEffect> blurEff, float startValue,
                                                 float targetValue) {
  for (float t = 0; t < 1;) {
    if (engine::BlurEffect* blur = blurEff.get()) blur->blurSize = std::lerp(startValue, targetValue, t);
    // Unscaled time is needed because Pause sets the time scale to 0. With frames of 0.1 s, t runs
    // 0, 0.4, 0.8 and then leaves the loop at 1.2.
    t += engine::Time::unscaledDeltaTime() * 4;
    co_await engine::NextFrame{};
  }
  engine::BlurEffect* blur = blurEff.get();
  if (!blur) co_return;
  // The loop stops short of the target, in that example at 1.6 of 2, so the exact value is set
  // here.
  blur->blurSize = targetValue;
  if (targetValue == 0) blur->SetEnabled(false);
}

}  // namespace Vantor
