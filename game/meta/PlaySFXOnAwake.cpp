/*
 * Hands its clip to the audio manager from a routine; the fields are read after the wait, so a
 * change made meanwhile still counts.
 */
#include "game/meta/PlaySFXOnAwake.hpp"

#include "engine/core/Fields.hpp"
#include "game/meta/AudioManager.hpp"

void PlaySFXOnAwake::OnEnable() { StartCoroutine(PlayNextFrame()); }

engine::Routine PlaySFXOnAwake::PlayNextFrame() {
  co_await engine::NextFrame{};
  AudioManager::PlaySound(_clipToPlayOnAwake, _loopClip);
}

void PlaySFXOnAwake::Reflect(engine::Fields& f) {
  f.Asset("_clipToPlayOnAwake", _clipToPlayOnAwake);
  f("_loopClip", _loopClip);
}
