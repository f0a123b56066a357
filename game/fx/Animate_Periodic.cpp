/*
 * Runs an endless coroutine that waits, plays a random active state for its length, then returns
 * to idle. Awake adds the helper before Start launches the loop that plays through it.
 */
#include "game/fx/Animate_Periodic.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/units/Animation_Helper.hpp"

void Animate_Periodic::Awake() { _animator = gameObject()->AddComponent<Vantor::Animation_Helper>(); }

void Animate_Periodic::Start() { StartCoroutine(Loop()); }

float Animate_Periodic::GetDelay() const {
  return engine::Random::Range(_animationDelayMinMax.x, _animationDelayMinMax.y);
}

engine::Routine Animate_Periodic::Loop() {
  while (true) {
    co_await engine::WaitForSeconds{GetDelay()};
    Vantor::Animation_Helper* helper = _animator.get();
    // With no helper or no names the round is dropped and a new delay begins.
    if (!helper || _animationActiveNames.empty()) continue;
    // The integer upper bound is excluded, so three names give 0 to 2.
    const int pick = engine::Random::Range(0, static_cast<int>(_animationActiveNames.size()));
    const float length = helper->PlayAnimation(_animationActiveNames[pick]);
    co_await engine::WaitForSeconds{length};
    // Fetched again because the helper may have gone during the wait.
    if (Vantor::Animation_Helper* after = _animator.get()) after->PlayAnimation(_animationIdleName);
  }
}

void Animate_Periodic::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_animationActiveNames", _animationActiveNames)("_animationIdleName", _animationIdleName)(
      "_animationDelayMinMax", _animationDelayMinMax);
}
