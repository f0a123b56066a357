/*
 * Fades canvas groups for other panels, which need no routine of their own: the static calls start
 * one on the shared Instance. Fading in activates the object first so the fade can be seen; fading
 * out deactivates it last. Group and object are both optional.
 */
#include "game/ui/UI_CanvasFade.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Vantor {

// The newest component takes over, so OnDestroy clears Instance only if it still points to this
// one.
void UI_CanvasFade::Awake() { Instance = this; }

void UI_CanvasFade::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UI_CanvasFade::FadeIn(engine::CanvasGroup* canvasGroup, float duration, engine::GameObject* obj) {
  Fade(canvasGroup, duration, obj, true);
}

void UI_CanvasFade::FadeOut(engine::CanvasGroup* canvasGroup, float duration, engine::GameObject* obj) {
  Fade(canvasGroup, duration, obj, false);
}

engine::CanvasGroup* UI_CanvasFade::GroupOf(engine::GameObject& object) {
  engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
  return group ? group : object.AddComponent<engine::CanvasGroup>();
}

void UI_CanvasFade::Fade(engine::CanvasGroup* canvasGroup, float duration, engine::GameObject* obj, bool in) {
  if (in && obj) obj->SetActive(true);
  UI_CanvasFade* host = Instance.get();
  // Without an active host to run the routine, the end state is applied at once, including the
  // object's deactivation.
  if (!host || !host->gameObject()->activeInHierarchy()) {
    if (canvasGroup) canvasGroup->alpha = in ? 1.0f : 0.0f;
    if (!in && obj) obj->SetActive(false);
    return;
  }
  // A zero duration reaches the end on the second frame, like any other fade.
  const float timeMul = duration > 0 ? 1 / duration : 1e9f;
  host->StartCoroutine(host->FadeRoutine(canvasGroup, timeMul, obj, in));
}

engine::Routine UI_CanvasFade::FadeRoutine(engine::Ref<engine::CanvasGroup> group, float timeMul,
                                           engine::Ref<engine::GameObject> obj, bool in) {
  const float start = in ? 0.0f : 1.0f, end = in ? 1.0f : 0.0f;
  for (float t = 0; t < 1;) {
    // Every fade starts from the full opposite value, not from the group's present alpha.
    if (engine::CanvasGroup* g = group.get()) g->alpha = std::lerp(start, end, std::min(t, 1.0f));
    t += engine::Time::unscaledDeltaTime() * timeMul;
    co_await engine::NextFrame{};
  }
  // The loop ends before t = 1 is drawn, so the end value is set exactly.
  if (engine::CanvasGroup* g = group.get()) g->alpha = end;
  if (!in)
    if (engine::GameObject* o = obj.get()) o->SetActive(false);
}

}  // namespace Vantor
