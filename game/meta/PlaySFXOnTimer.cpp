/*
 * Plays one unlooped clip after a single delay begun in Start, so enabling the object again does
 * not begin a second one.
 */
#include "game/meta/PlaySFXOnTimer.hpp"

#include "engine/core/Fields.hpp"
#include "game/meta/AudioManager.hpp"

void PlaySFXOnTimer::Start() { StartCoroutine(PlayLater()); }

engine::Routine PlaySFXOnTimer::PlayLater() {
  co_await engine::WaitForSeconds{_timeToWait};
  AudioManager::PlaySound(_clipToPlay, false);
}

void PlaySFXOnTimer::Reflect(engine::Fields& f) {
  f.Asset("_clipToPlay", _clipToPlay);
  f("_timeToWait", _timeToWait);
}
