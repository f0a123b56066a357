#pragma once
// The fade every in-level panel shows and hides itself with: a group's transparency runs from 0 to 1 (or back) over
// a given time of real time, so that it also runs while the game is frozen. One per interface; without one a fade
// jumps to its end value at once.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Vantor {

class UI_CanvasFade : public engine::Component {
  ENGINE_COMPONENT(UI_CanvasFade)
  static inline engine::Ref<UI_CanvasFade> Instance;

  void Awake() override;
  void OnDestroy() override;
  void Reflect(engine::Fields&) override {}

  /// Switches `obj` on (when given) and fades the group in over `duration` real seconds.
  static void FadeIn(engine::CanvasGroup* canvasGroup, float duration, engine::GameObject* obj = nullptr);
  /// Fades the group out over `duration` real seconds, then switches `obj` off (when given).
  static void FadeOut(engine::CanvasGroup* canvasGroup, float duration, engine::GameObject* obj = nullptr);
  /// The group on `object`, added when it has none.
  static engine::CanvasGroup* GroupOf(engine::GameObject& object);

 private:
  static void Fade(engine::CanvasGroup* canvasGroup, float duration, engine::GameObject* obj, bool in);
  engine::Routine FadeRoutine(engine::Ref<engine::CanvasGroup> group, float timeMul, engine::Ref<engine::GameObject> obj,
                              bool in);
};

}  // namespace Vantor
