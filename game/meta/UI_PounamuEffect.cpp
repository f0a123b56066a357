/*
 * Sets the reward text, starts the animation and lets a coroutine hand the object to the pool once
 * the playing time is over.
 */
#include "game/meta/UI_PounamuEffect.hpp"

#include "engine/core/Fields.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ObjectPoolManager.hpp"

void UI_PounamuEffect::PounamuReward(int reward) {
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(reward));
  engine::Animator* animator = _animator.get();
  if (!animator) return;
  // Play comes before the length is read below, since that length is asked of the animator's
  // current state.
  animator->Play(kAnimation);
  // The engine's animations carry no end events: the effect ends itself after the state's length.
  StartCoroutine(EndAfter(animator->currentStateLength()));
}

void UI_PounamuEffect::EndAnimation() { Vantor::ObjectPoolManager::Unspawn(gameObject()); }

engine::Routine UI_PounamuEffect::EndAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  EndAnimation();
}

void UI_PounamuEffect::Reflect(engine::Fields& f) { f("_animator", _animator)("_text", _text); }
